/*
 * Opens the patient list dialog and looks up package codes, using windows supplied as functions
 * that are called on each use. Those functions and the connection made by InitConnection are
 * function-level statics, so all ListPatients objects share them, and the setters must run before
 * a dialog is needed. ShowList returns the window's member number directly, while SearchPackage
 * leaves its result in the object's fields.
 */
#include "data/ListPatients.h"

#include "data/Db.h"
#include "data/LookupSupport.h"
#include "data/RaisedError.h"
#include "data/Session.h"
#include "data/Shared.h"
#include "state/Globals.h"
#include "ui/Messages.h"

namespace data {

namespace {

std::function<PatientListWindow&()>& patientListWindow() {
    static std::function<PatientListWindow&()> w;
    return w;
}

std::function<CodeSearcherWindow&()>& codeSearcherWindow() {
    static std::function<CodeSearcherWindow&()> w;
    return w;
}

std::shared_ptr<Db>& cnShared() {
    static std::shared_ptr<Db> db;
    return db;
}

PatientListWindow& patientList() {
    if (!patientListWindow()) {
        throw DbError(QStringLiteral("The patient list window is not available."));
    }
    // The first parentheses fetch the stored function, the second call it to get the window.
    return patientListWindow()();
}

CodeSearcherWindow& codeSearcher() {
    if (!codeSearcherWindow()) {
        throw DbError(QStringLiteral("The code search window is not available."));
    }
    return codeSearcherWindow()();
}

}  // namespace

void ListPatients::setPatientListWindow(std::function<PatientListWindow&()> window) {
    patientListWindow() = std::move(window);
}

void ListPatients::setCodeSearcherWindow(std::function<CodeSearcherWindow&()> window) {
    codeSearcherWindow() = std::move(window);
}

std::shared_ptr<Db> ListPatients::sharedConnection() {
    return cnShared();
}

// The connection is shared by the whole program: destroying one ListPatients closes it for the
// others too, and sharedConnection() then returns null until InitConnection runs again.
ListPatients::~ListPatients() {
    if (cnShared()) {
        cnShared()->Close();
        cnShared().reset();
    }
    auto& rec = data::shared().recShared3;
    if (rec) {
        rec->close();
        rec.reset();
    }
}

// Returns true or throws, never false. An earlier connection stays in place when the new one
// cannot be made.
bool ListPatients::InitConnection(const QString& ConnectionString) {
    try {
        cnShared() = std::make_shared<Db>(ConnectionString);
        return true;
    } catch (const std::exception& e) {
        throw RaisedError(errorDescription(e), QStringLiteral("ListMembers.InitConnection"));
    }
}

QString ListPatients::ShowList(const QString& Search, const QString& Option) {
    try {
        PatientListWindow& window = patientList();
        // An empty title or type name leaves the window's own setting alone.
        if (!formTitle_.isEmpty()) {
            window.setCaption(formTitle_);
        }
        if (!typeName_.isEmpty()) {
            window.setTypeName(typeName_);
        }
        window.setSearch(Search.trimmed());
        window.setListOptions(Option.trimmed());
        window.showModal();
        return window.MemberNumber();
    } catch (const std::exception& e) {
        throw RaisedError(errorDescription(e), QStringLiteral("ListMembers.ShowList"));
    }
}

// One match fills the fields at once, none shows a message, and several let the user pick. On
// false the fields keep their earlier values, so the result must be checked before they are used.
bool ListPatients::SearchPackage(const QString& Code) {
    const RecordSet rs =
        data::connection().call(QStringLiteral("Patient_Data..sp_Adm_SearchPackage"), {Code});
    if (rs.recordCount() == 1) {
        code_ = rs.text(QStringLiteral("code"));
        description_ = rs.text(QStringLiteral("Description"));
        return true;
    }
    if (rs.recordCount() < 1) {
        ui::MsgBox(QStringLiteral("Invalid Code!"), ui::vbCritical + ui::vbOKOnly);
        return false;
    }
    CodeSearcherWindow& picker = codeSearcher();
    picker.setSearchCaption(QStringLiteral("Type of Package"));
    picker.setCriteria(Code);
    picker.setQuery(QStringLiteral("Patient_Data..sp_Adm_SearchPackage '##'"));
    picker.showModal();
    if (!picker.Valid()) {
        return false;
    }
    code_ = picker.code();
    description_ = picker.Description();
    return true;
}

}  // namespace data
