#pragma once

#include "outside/Component.h"

namespace outside {

// Admissions and out-patient visits of the hospital's registration system.
class PatientStore : public Component {
  public:
    // Connects to the registration tables; afterwards ActiveConnection() tells whether it
    // succeeded.
    virtual void OpenConnection(const QString& connectionString);
    bool ActiveConnection() const { return active_; }
    void CloseConnection() { active_ = false; }

  protected:
    QStringList ownTables() const override {
        return {QStringLiteral("Patient_Data.tbPatient"),
                QStringLiteral("Patient_Data.tbOutPatient"),
                QStringLiteral("Patient_Data.tbMaster")};
    }

  private:
    bool active_ = false;
};

}  // namespace outside
