#pragma once

#include <QLatin1String>
#include <cstddef>

namespace data {

// A name in a statement's own text: a column ("P.IDNum"), a table alias or the "?" placeholder.
// Only a string literal of the program makes one (the constructor runs at compile time), so a
// value read from the database or typed by a clerk can never be pasted where a name goes; values
// are bound as parameters.
class SqlName {
  public:
    template <std::size_t N>
    consteval SqlName(const char (&text)[N]) : text_(text) {}  // NOLINT: implicit by design

    QLatin1String text() const { return QLatin1String(text_); }

  private:
    const char* text_;
};

}  // namespace data
