/*
 * Reset functions gather in one shared list and run in the order they were added. The list is kept
 * after a run, so a class added once is reset at each later start.
 */
#include "core/SingletonRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

void SingletonRegistry::StartNewApp() {
    for (ResetFn reset : Resetters()) reset();
}

void SingletonRegistry::Add(ResetFn reset) {
    Resetters().push_back(reset);
}

std::vector<SingletonRegistry::ResetFn>& SingletonRegistry::Resetters() {
    static std::vector<ResetFn> list;
    return list;
}

std::string SingletonRegistry::ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Template arguments never name a manager, so the last "::" outside them is the split.
    const size_t angle = name.find('<');
    // Searching back from the "<" skips qualifiers inside the arguments: "ui::List<a::B>" gives
    // "List<a::B>".
    const size_t colon = name.rfind("::", angle);
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}
