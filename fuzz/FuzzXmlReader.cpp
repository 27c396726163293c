// libFuzzer target: any bytes given to the XML reader as any root record must load or fail with
// a Result, never crash, hang or leak; what loads must save and load back to the same bytes.
#include "core/SystemInfo.h"
#include "core/records/CharacterData.h"
#include "core/records/ClusterSourceData.h"
#include "core/records/ProjectData.h"
#include "core/records/ScriptData.h"
#include "core/records/UserData.h"
#include "core/serialization/XmlSerializer.h"

#include <cstddef>
#include <cstdint>

using namespace VEXO;
using namespace VEXO::Serialization;

namespace {

template <class T>
void RoundTrip(const QByteArray& bytes)
{
    T record;
    if (!XmlSerializer::Read(bytes, record))
        return;
    const QByteArray saved = XmlSerializer::Write(record);
    T again;
    if (!XmlSerializer::Read(saved, again))
        __builtin_trap(); // what loads must save into a document that loads
    if (XmlSerializer::Write(again) != saved)
        __builtin_trap(); // and loads back to the same record
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    RoundTrip<ProjectData>(bytes);
    RoundTrip<Script::ScriptData>(bytes);
    RoundTrip<UserData>(bytes);
    RoundTrip<CharacterData>(bytes);
    RoundTrip<ClusterSourceData>(bytes);
    RoundTrip<SystemInfo>(bytes);
    return 0;
}
