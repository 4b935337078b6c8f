#include "data/RaisedError.h"

namespace data {

QString errorDescription(const std::exception& e) {
    if (const auto* db = dynamic_cast<const DbError*>(&e)) {
        return db->description();
    }
    return QString::fromUtf8(e.what());
}

}  // namespace data
