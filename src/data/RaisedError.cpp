/*
 * Carries a trapped failure's description and its plain-sentence mark over into the error raised
 * in its place.
 */
#include "data/RaisedError.h"

#include "data/FieldChecks.h"
#include "data/RowVersions.h"

namespace data {

// The mark is taken now because the new error no longer has the trapped one's type, which
// isPlainSentence tests.
RaisedError::RaisedError(const std::exception& trapped, const QString& source)
    : DbError(errorDescription(trapped)), source_(source), plain_(isPlainSentence(trapped)) {}

QString errorDescription(const std::exception& e) {
    if (const auto* db = dynamic_cast<const DbError*>(&e)) {
        return db->description();
    }
    return QString::fromUtf8(e.what());
}

bool isPlainSentence(const std::exception& e) {
    // Tested first: a raised error matches none of the types below, so only its stored mark can
    // answer, however often it is raised again.
    if (const auto* raised = dynamic_cast<const RaisedError*>(&e)) {
        return raised->plainSentence();
    }
    return dynamic_cast<const RowChanged*>(&e) != nullptr ||
           dynamic_cast<const ValueRefused*>(&e) != nullptr ||
           dynamic_cast<const DuplicateKey*>(&e) != nullptr ||
           dynamic_cast<const StorageRefused*>(&e) != nullptr ||
           dynamic_cast<const ConnectionLost*>(&e) != nullptr ||
           dynamic_cast<const CommitNotKnown*>(&e) != nullptr;
}

}  // namespace data
