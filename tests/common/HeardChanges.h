/*
 * Keeps the change notices of data::Changes as lines of text that a test can compare. The
 * constructor connects to the one shared sender, each notice is appended in the order it comes,
 * and the destructor cuts the connection, so notices outside the object's life are not heard.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "data/Changes.h"

namespace testing_support {

// The notices of saved changes heard while it lives, each as "<kind> <admission>" with the
// kind's name (Claim, Computation, Payment, Member, ...).
class HeardChanges {
  public:
    HeardChanges() {
        // The lambda uses this and no receiver object is named, so Qt cannot end the connection by
        // itself; the destructor needs it kept.
        connection_ = QObject::connect(&data::Changes::instance(), &data::Changes::changed,
                                       [this](data::Change kind, const QString& idNum) {
                                           heard_ << (nameOf(kind) + QLatin1Char(' ') + idNum);
                                       });
    }
    ~HeardChanges() { QObject::disconnect(connection_); }
    HeardChanges(const HeardChanges&) = delete;
    HeardChanges& operator=(const HeardChanges&) = delete;

    const QStringList& heard() const { return heard_; }
    // The connection stays, so a test can drop the notices of its preparations and hear the next
    // step's alone.
    void clear() { heard_.clear(); }

    static QString nameOf(data::Change kind) {
        switch (kind) {
            case data::Change::Claim:
                return QStringLiteral("Claim");
            case data::Change::Computation:
                return QStringLiteral("Computation");
            case data::Change::Payment:
                return QStringLiteral("Payment");
            case data::Change::Member:
                return QStringLiteral("Member");
            case data::Change::Transmittal:
                return QStringLiteral("Transmittal");
            case data::Change::MasterFile:
                return QStringLiteral("MasterFile");
            case data::Change::Doctor:
                return QStringLiteral("Doctor");
        }
        return QString();
    }

  private:
    QStringList heard_;
    QMetaObject::Connection connection_;
};

}  // namespace testing_support
