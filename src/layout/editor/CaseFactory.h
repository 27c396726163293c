#pragma once

#include <vector>

namespace VEXO::Editor::Disposition {

class Case;
class WCase;

// The pool of case views shared by every page renderer. Idle views belong to no scene and
// are owned by the factory. Without a factory, views are made on demand and a returned view
// is deleted once the current event is done (it may be the caller of the return).
class CaseFactory {
public:
    CaseFactory();
    ~CaseFactory();
    CaseFactory(const CaseFactory&) = delete;
    CaseFactory& operator=(const CaseFactory&) = delete;

    // The single instance; a second factory does not install itself.
    static CaseFactory* Instance() { return instance; }

    static WCase* GetWCase();
    static void ReturnCase(Case* c);

    std::size_t IdleCount() const { return wCases.size(); }

private:
    static inline CaseFactory* instance = nullptr;
    std::vector<WCase*> wCases;
};

} // namespace VEXO::Editor::Disposition
