/*
 * Keeps the first manager constructed as the shared instance until that same object is destroyed.
 */
#include "core/PedagoManager.h"

namespace VEXO {

PedagoManager::PedagoManager()
{
    if (!instance)
        instance = this;
}

PedagoManager::~PedagoManager()
{
    if (instance == this)
        instance = nullptr;
}

PedagoManager* PedagoManager::Instance() { return instance; }

} // namespace VEXO
