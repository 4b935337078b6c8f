// The guard of the write path of a claim's two doctor tables (computation/DoctorTables.h): what
// in a C++ source writes a doctor, a role or a fee of Davrelon.tbMedDoctors or
// Davrelon.tbMedActualDoctor, however the statement is spelled, and what calls a function or a
// procedure of the write path that writes them.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "SourceScan.h"

namespace doctor_tables_guard {

// What a source file says that may write either table, each as "what: text" (for a failure's
// message):
// - "writes": a statement naming either table (any case, with or without the Davrelon. prefix or
//   quotes) other than as a SELECT's FROM or JOIN, and other than an UPDATE of the claim form's
//   rows that sets only their payment columns (ORNumber, Payment, DatePaid, the tax figures,
//   DatePosted, Voucher);
// - "names": a table's name alone in a literal (to be put into a statement with .arg() or +);
// - "builds": in a file that names either table in a literal without its statement's verb (alone,
//   or after a FROM or JOIN with no verb before it), an INSERT, UPDATE, DELETE, MERGE or TRUNCATE
//   whose table the literal leaves to .arg() (%1) or to what + adds after it.
// The statement of a literal is the run of adjacent literals ("..." "..." over lines); comments
// are left out.
QStringList tableWrites(const QString& source);

// The functions and server procedures of the write path's files (`sources`) that write either
// table: a statement of tableWrites in their bodies, or a call of such a
// function (a file-local one of the same file) or procedure, followed to the end. Of them, the
// names another file could call: the procedures and the functions outside an anonymous namespace.
QSet<QString> writerNames(const QList<testing_support::SourceText>& sources);

// The calls (mentions in code, and procedure names in literals, any case) of `writers` in a
// source, each as "calls: name".
QStringList writerCalls(const QString& source, const QSet<QString>& writers);

}  // namespace doctor_tables_guard
