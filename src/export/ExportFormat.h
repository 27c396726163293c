#pragma once

namespace VEXO::Utilities::Export {

// The formats the export dialog offers.
enum class ExportFormat { PNG = 0, PDF = 1, MP4 = 2 };

} // namespace VEXO::Utilities::Export
