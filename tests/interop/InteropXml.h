#pragma once

#include <QString>

namespace VEXO::Interop {

// write-xml <kind> <file> writes the XML sample of a record kind (project, script, profile,
// character, cluster); dump-xml <kind> <file> prints the canonical text of such a file as the C#
// side prints it (missing lists as empty ones, as .NET reads them), dump-xml-strict keeps missing
// lists apart. The samples match XmlSamples of cs/Interop.cs field for field. Gives the process
// exit code.
int RunXml(const QString& command, const QString& kind, const QString& path);

} // namespace VEXO::Interop
