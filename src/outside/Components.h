#pragma once

#include <memory>

namespace outside {

class UserSession;
class ClaimRecord;
class DoctorStore;
class DoctorPicker;
class ZipCodeRecords;
class ZipCodePicker;
class MemberTypeCatalog;
class PatientStore;
class MemberPicker;
class EmployerPicker;
class MasterFileStore;
class RvsStore;
class IcdCodeSearch;
class LookupSearch;
class ClassLibrary;

// The components of the program, created at start-up or on first use (state::ensure) and
// released when the program ends. objUserSession provides the session's connection and user
// (data::connection(), data::employeeCode()). Reset with the shared state
// (state::resetGlobals).
struct Components {
    std::shared_ptr<UserSession> objUserSession;
    std::shared_ptr<PatientStore> objPatientStore;
    std::shared_ptr<IcdCodeSearch> objIcdCodeSearch;
    std::shared_ptr<LookupSearch> objLookupSearch;
    std::shared_ptr<ClassLibrary> objClassLibrary;
    std::shared_ptr<ClaimRecord> objClaimRecord;
    std::shared_ptr<DoctorStore> objDoctorStore;
    std::shared_ptr<DoctorPicker> objDoctorPicker;
    std::shared_ptr<ZipCodeRecords> objZipCodeRecords;
    std::shared_ptr<ZipCodePicker> objZipCodePicker;
    std::shared_ptr<MemberTypeCatalog> objMemberTypeCatalog;
    std::shared_ptr<MemberPicker> objMemberPicker;
    std::shared_ptr<EmployerPicker> objEmployerPicker;
    std::shared_ptr<MasterFileStore> objMasterFileStore;
    std::shared_ptr<RvsStore> objRvsStore;
};

Components& components();

}  // namespace outside
