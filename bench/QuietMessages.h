// Message boxes of a bench: each answers at once with a fixed button and is counted, so that a
// run can say that it showed none.
#pragma once

#include <QString>

#include "ui/Messages.h"

namespace bench_messages {

class QuietMessages : public ui::MessageService {
  public:
    explicit QuietMessages(int answer = ui::vbOK) : answer_(answer) {}
    int show(const ui::Message& message) override {
        ++shown;
        last = message.text;
        return answer_;
    }
    QString input(const QString&, const QString&, const QString&, bool* ok) override {
        if (ok)
            *ok = false;
        return {};
    }
    int shown = 0;
    QString last;

  private:
    int answer_;
};

}  // namespace bench_messages
