#pragma once

#include <QHash>
#include <QList>
#include <algorithm>
#include <optional>
#include <utility>

namespace ui {

// Entries registered under a key by the files that define them (at program start, through a
// file-level constant), found by key later. A key registered twice keeps its first entry and
// is listed by duplicates(). A stand-in replaces an entry for as long as it lives (tests).
template <class Key, class Value>
class Registry {
  public:
    // Returns true so that a registration can initialise a file-level constant.
    bool add(const Key& key, Value value) {
        if (entries_.contains(key)) {
            duplicates_.append(key);
        } else {
            entries_.insert(key, std::move(value));
        }
        return true;
    }

    const Value* find(const Key& key) const {
        const auto it = entries_.constFind(key);
        return it == entries_.constEnd() ? nullptr : &it.value();
    }

    bool contains(const Key& key) const { return entries_.contains(key); }

    // Every key, in order.
    QList<Key> keys() const {
        QList<Key> k = entries_.keys();
        std::sort(k.begin(), k.end());
        return k;
    }

    const QList<Key>& duplicates() const { return duplicates_; }

    // Puts value in the place of the key's entry (or adds it) until the stand-in ends.
    class StandIn {
      public:
        StandIn(Registry& registry, const Key& key, Value value) : registry_(&registry), key_(key) {
            if (const auto it = registry.entries_.constFind(key);
                it != registry.entries_.constEnd()) {
                previous_ = it.value();
            }
            registry.entries_.insert(key, std::move(value));
        }
        // Takes the key's entry away until the stand-in ends (tests: an entry not built yet).
        StandIn(Registry& registry, const Key& key) : registry_(&registry), key_(key) {
            if (const auto it = registry.entries_.constFind(key);
                it != registry.entries_.constEnd()) {
                previous_ = it.value();
            }
            registry.entries_.remove(key);
        }
        StandIn(StandIn&& other) noexcept
            : registry_(std::exchange(other.registry_, nullptr)),
              key_(std::move(other.key_)),
              previous_(std::move(other.previous_)) {}
        StandIn(const StandIn&) = delete;
        StandIn& operator=(const StandIn&) = delete;
        StandIn& operator=(StandIn&&) = delete;
        ~StandIn() {
            if (registry_ == nullptr) {
                return;
            }
            if (previous_) {
                registry_->entries_.insert(key_, std::move(*previous_));
            } else {
                registry_->entries_.remove(key_);
            }
        }

      private:
        Registry* registry_;
        Key key_;
        std::optional<Value> previous_;
    };

    [[nodiscard]] StandIn standIn(const Key& key, Value value) {
        return StandIn(*this, key, std::move(value));
    }
    [[nodiscard]] StandIn absence(const Key& key) { return StandIn(*this, key); }

  private:
    QHash<Key, Value> entries_;
    QList<Key> duplicates_;
};

}  // namespace ui
