#pragma once

#include <QString>
#include <QVariant>
#include <functional>

#include "data/ProcedureArgs.h"
#include "data/RecordSet.h"
#include "ui/values/Registry.h"

namespace data {

class Db;

// A server procedure: the arguments by position, the result as a record set (empty for
// procedures that return nothing).
using Procedure = std::function<RecordSet(Db&, const QVariantList&)>;

// The registry of server procedures, filled when the program starts by the registrations in
// src/server/procedures.
class Procedures {
  public:
    // Registers a procedure; returns true so that it can initialise a file-level constant.
    static bool add(const QString& name, Procedure procedure);
    static const Procedure* find(const QString& name);
    // "Davrelon..Davre_X", "Davrelon.dbo.Davre_X", "dbo.Davre_X" -> "davre_x".
    static QString normalise(const QString& name);
    // Every registered name, normalised, in order.
    static QStringList names();
    // Names registered twice (the first registration is kept).
    static QStringList duplicates();

    using StandIn = ui::Registry<QString, Procedure>::StandIn;
    // Tests: the procedure answers for the name while the stand-in lives.
    [[nodiscard]] static StandIn standIn(const QString& name, Procedure procedure);
};

}  // namespace data

#define DAVRELON_CONCAT_INNER(a, b) a##b
#define DAVRELON_CONCAT(a, b) DAVRELON_CONCAT_INNER(a, b)
// Registers a server procedure under its name:
//   DAVRELON_PROCEDURE(Davre_X) { return data::RecordSet(...); }
// The function body sees `db` (data::Db&) and `args` (const QVariantList&), read through
// data::args.
#define DAVRELON_PROCEDURE(name)                                                                  \
    static data::RecordSet DAVRELON_CONCAT(proc_, name)(data::Db & db, const QVariantList& args); \
    [[maybe_unused]] static const bool DAVRELON_CONCAT(registered_, name) =                       \
        data::Procedures::add(QStringLiteral(#name), &DAVRELON_CONCAT(proc_, name));              \
    static data::RecordSet DAVRELON_CONCAT(proc_, name)([[maybe_unused]] data::Db & db,           \
                                                        [[maybe_unused]] const QVariantList& args)
