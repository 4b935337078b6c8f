#pragma once

#include <QString>

// Text helpers.
namespace modUtils {

// Takes a name suffix ("JR", "SR", "III", "II", tried in that order, case-sensitive, after a
// blank) off a name: the name is trimmed and cut before the blank that precedes the suffix
// (whatever follows the suffix goes with it). Returns the suffix, or "" when there is none.
QString SplitNameSuffix(QString& Name);

// Replaces every occurrence of Search in Text, ignoring case, until none is left (so that
// occurrences a replacement brings together are replaced too). An empty Search changes
// nothing; a Replacement that itself holds Search is applied in one pass from left to right.
void ReplaceAllNoCase(QString& Text, const QString& Search, const QString& Replacement);

}  // namespace modUtils
