#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace data {

class Db;

// The patient list window (frmListPatients) as ListPatients drives it: its default instance,
// given its arguments, shown modally, read after it closed.
class PatientListWindow {
  public:
    virtual ~PatientListWindow() = default;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setTypeName(const QString& typeName) = 0;
    virtual void setSearch(const QString& search) = 0;
    virtual void setListOptions(const QString& options) = 0;
    virtual void showModal() = 0;
    // The admission number the user confirmed; "" after Cancel.
    virtual QString MemberNumber() const = 0;
};

// The generic code picker (frmSearcher) as ListPatients drives it.
class CodeSearcherWindow {
  public:
    virtual ~CodeSearcherWindow() = default;
    virtual void setSearchCaption(const QString& caption) = 0;
    virtual void setCriteria(const QString& criteria) = 0;
    virtual void setQuery(const QString& query) = 0;
    virtual void showModal() = 0;
    virtual bool Valid() const = 0;
    virtual QString code() const = 0;
    virtual QString Description() const = 0;
};

// Lets a window pick a patient from the patient list, or check a package code against the
// admission packages, without knowing the picker windows.
class ListPatients {
  public:
    // The windows register their default instances here when they are built.
    static void setPatientListWindow(std::function<PatientListWindow&()> window);
    static void setCodeSearcherWindow(std::function<CodeSearcherWindow&()> window);

    ListPatients() = default;
    // Class_Terminate: closes and releases the shared connection and recShared3.
    ~ListPatients();
    ListPatients(const ListPatients&) = delete;
    ListPatients& operator=(const ListPatients&) = delete;

    // Opens the class's own connection (cnShared) with the connection string. Errors are raised
    // again with the source "ListMembers.InitConnection".
    bool InitConnection(const QString& ConnectionString);

    void setTypeName(const QString& value) { typeName_ = value; }
    QString TypeName() const { return typeName_; }
    void setFormTitle(const QString& value) { formTitle_ = value; }
    QString FormTitle() const { return formTitle_; }

    // Shows the patient list with the search text and returns the admission number picked, ""
    // when the user cancels. Errors are raised again with the source "ListMembers.ShowList".
    QString ShowList(const QString& Search, const QString& Option);

    // The package found by the last successful SearchPackage.
    QString code() const { return code_; }
    QString Description() const { return description_; }

    // Checks a package code: True with code and Description set when exactly one package
    // matches, or when the user picks one of several; "Invalid Code!" and False when none does.
    bool SearchPackage(const QString& Code);

    // The class's own connection (open only after InitConnection).
    static std::shared_ptr<Db> sharedConnection();

  private:
    QString formTitle_;
    QString typeName_;
    QString code_;
    QString description_;
};

}  // namespace data
