#include "platform/X11OwnTypists.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <vector>

namespace vardelto {

namespace {

QMutex typistsLock;

// A list, not a set: two keyboards never share a connection, but the count stays honest.
std::vector<std::uint32_t>& typists() {
    static std::vector<std::uint32_t> list;
    return list;
}

} // namespace

void addOwnTypist(std::uint32_t idBase) {
    const QMutexLocker locker(&typistsLock);
    typists().push_back(idBase);
}

void removeOwnTypist(std::uint32_t idBase) {
    const QMutexLocker locker(&typistsLock);
    auto& list = typists();
    if (const auto it = std::find(list.begin(), list.end(), idBase); it != list.end())
        list.erase(it);
}

bool isOwnTypist(std::uint32_t idBase) {
    const QMutexLocker locker(&typistsLock);
    const auto& list = typists();
    return std::find(list.begin(), list.end(), idBase) != list.end();
}

} // namespace vardelto
