#include "outside/PatientStore.h"

namespace outside {

void PatientStore::OpenConnection(const QString& connectionString) {
    active_ = Connect(connectionString);
}

}  // namespace outside
