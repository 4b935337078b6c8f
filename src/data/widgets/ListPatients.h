#pragma once

#include <QString>
#include <memory>

namespace data {

class Db;

// Lets a window pick a patient from the patient list, or check a package code against the
// admission packages, without knowing the picker windows: it reaches them by name through the
// window registry ("frmListPatients", "frmSearcher").
class ListPatients {
  public:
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
