#pragma once

#include <QString>

namespace outside {

class UserSession;

// The exam-results window of an admission: its laboratory and imaging results, for which the
// hospital's billed exam lines stand (the date, code and description of each examination).
// The caller hands over the admission, its hospital number and the session, then calls
// ShowForm, which shows the list modally.
class ResultsViewer {
  public:
    void setmvarIDNum(const QString& idNum) { idNum_ = idNum; }
    void setmvarHospNum(const QString& hospNum) { hospNum_ = hospNum; }
    void setuser(UserSession* session) { session_ = session; }

    const QString& mvarIDNum() const { return idNum_; }
    const QString& mvarHospNum() const { return hospNum_; }
    UserSession* user() const { return session_; }

    // Shows the admission's exam lines, read-only, until the user closes the window; a failing
    // read propagates.
    void ShowForm();

  private:
    QString idNum_;
    QString hospNum_;
    UserSession* session_ = nullptr;
};

}  // namespace outside
