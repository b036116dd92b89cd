#pragma once
#include <string>
#include <typeinfo>
#include <vector>

// Keeps one reset function per singleton class that has been used, so a new app (or a
// test) starts from a clean slate: the per-class state (held instance, "quit" flag, valid
// flag) is static and otherwise outlives the World that held the managers. The game calls
// StartNewApp() when an app starts (a second app in the same process would otherwise find
// every manager "quit" by the first one's shutdown); a test fixture calls
// ResetAllForTests() in SetUp (before its World exists).
class SingletonRegistry {
public:
    using ResetFn = void (*)();

    // Forgets every singleton class's instance and flags (Singleton<T> and PL_Singleton<T>).
    static void StartNewApp();
    static void ResetAllForTests() { StartNewApp(); }
    // Called once per class, on its first use.
    static void Add(ResetFn reset);

    // "AudioManager" for class AudioManager, namespaces dropped: the name given to the
    // node a singleton creates for itself when no registered class name is known.
    static std::string ShortTypeName(const std::type_info& type);

private:
    static std::vector<ResetFn>& Resetters();
};
