#pragma once

#include <QString>
#include <memory>

namespace outside {

class UserSession;

// The maker's class library: Claim Form 4 entry and its report runner.
class ClassLibrary {
  public:
    virtual ~ClassLibrary() = default;
    void setUseClasses(bool on) { useClasses_ = on; }
    bool UseClasses() const { return useClasses_; }
    void InitWithDB() { initialized_ = true; }
    bool initialized() const { return initialized_; }
    void setKorvanUser(std::shared_ptr<UserSession> session) { korvanUser_ = std::move(session); }
    UserSession* KorvanUser() const { return korvanUser_.get(); }
    void setEXEPath(const QString& path) { exePath_ = path; }
    const QString& EXEPath() const { return exePath_; }

  private:
    bool useClasses_ = false;
    bool initialized_ = false;
    std::shared_ptr<UserSession> korvanUser_;
    QString exePath_;
};

}  // namespace outside
