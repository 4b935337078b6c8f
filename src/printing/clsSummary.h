#pragma once

#include <QString>

namespace printing {

// The monthly summary of activities as printed: texts only, carried from the summary window
// to the report viewer (kind 35) through the program-wide objSummary(). Each print overwrites
// the eight texts it uses; the fifteen others are kept for the form's other figures and stay
// empty.
class clsSummary {
#define DAVRELON_SUMMARY_TEXT(Name)        \
  public:                                  \
    const QString& Name() const {          \
        return Name##_;                    \
    }                                      \
    void set##Name(const QString& value) { \
        Name##_ = value;                   \
    }                                      \
                                           \
  private:                                 \
    QString Name##_;

    DAVRELON_SUMMARY_TEXT(TotalDischarges)
    DAVRELON_SUMMARY_TEXT(NHIP)
    DAVRELON_SUMMARY_TEXT(Director)
    DAVRELON_SUMMARY_TEXT(Remaining)
    DAVRELON_SUMMARY_TEXT(Discharged)
    DAVRELON_SUMMARY_TEXT(PRD)
    DAVRELON_SUMMARY_TEXT(PRM)
    DAVRELON_SUMMARY_TEXT(IM)
    DAVRELON_SUMMARY_TEXT(ID)
    DAVRELON_SUMMARY_TEXT(OT)
    DAVRELON_SUMMARY_TEXT(OWD)
    DAVRELON_SUMMARY_TEXT(OWM)
    DAVRELON_SUMMARY_TEXT(OFD)
    DAVRELON_SUMMARY_TEXT(OFM)
    DAVRELON_SUMMARY_TEXT(SD)
    DAVRELON_SUMMARY_TEXT(SM)
    DAVRELON_SUMMARY_TEXT(PD)
    DAVRELON_SUMMARY_TEXT(PM)
    DAVRELON_SUMMARY_TEXT(GD)
    DAVRELON_SUMMARY_TEXT(GM)
    DAVRELON_SUMMARY_TEXT(Admitted)
    DAVRELON_SUMMARY_TEXT(PrevMonth)
    DAVRELON_SUMMARY_TEXT(Month)
#undef DAVRELON_SUMMARY_TEXT
};

// The one summary of the run, created on first use.
clsSummary& objSummary();

}  // namespace printing
