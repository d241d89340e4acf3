/*
 * Keeps key-value pairs in memory, each value tagged as integer or float. The methods here hold
 * one mutex from start to end, so calls from several threads take turns.
 */
#include "platform/store/Store.h"

#include <atomic>

namespace platform {

std::int32_t MemoryStore::getInt(std::string_view key, std::int32_t def) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // Kinds are not converted: after setFloat stores 2.5, getInt on that key gives def.
    return it != values_.end() && !it->second.isFloat ? it->second.i : def;
}

float MemoryStore::getFloat(std::string_view key, float def) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    return it != values_.end() && it->second.isFloat ? it->second.f : def;
}

void MemoryStore::setInt(std::string_view key, std::int32_t value) {
    std::lock_guard lock(mutex_);
    // Replaces the whole value, tag included, so a key that held a float now answers getInt, and
    // getFloat gives its default.
    values_.insert_or_assign(std::string(key), Value{false, value, 0});
}

void MemoryStore::setFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), Value{true, 0, value});
}

std::optional<MemoryStore::Value> MemoryStore::find(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool MemoryStore::hasKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void MemoryStore::deleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

}  // namespace platform
