#pragma once
#include <string>
#include <typeinfo>
#include <vector>

// Keeps one reset function per singleton class that has been used, so a test can start
// from a clean slate: the per-class state (held instance, "quit" flag, valid flag) is
// static and otherwise outlives the World a test created. Game code never calls
// ResetAllForTests(); a test fixture calls it in SetUp (before its World exists).
class SingletonRegistry {
public:
    using ResetFn = void (*)();

    // Forgets every singleton class's instance and flags (Singleton<T> and PL_Singleton<T>).
    static void ResetAllForTests();
    // Called once per class, on its first use.
    static void Add(ResetFn reset);

    // "AudioManager" for class AudioManager, namespaces dropped: the name given to the
    // node a singleton creates for itself when no registered class name is known.
    static std::string ShortTypeName(const std::type_info& type);

private:
    static std::vector<ResetFn>& Resetters();
};
