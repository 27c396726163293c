#pragma once

#include "core/PictureAddress.h"

namespace VEXO {

// The picture store's name for the one picture-address resolver, which lives in core so that
// the records reading pictures use it too.
using AssetAddress = PictureAddress;

} // namespace VEXO
