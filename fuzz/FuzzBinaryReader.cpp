// libFuzzer target: any bytes given to the binary reader as a page file or a picture index must
// load or fail with a Result, never crash, hang or leak. See README.md.
#include "core/records/AssetSourceData.h"
#include "core/records/Dictionary.h"
#include "core/records/PageData.h"
#include "core/serialization/BinaryFormatter.h"

#include <cstddef>
#include <cstdint>

using namespace VEXO::Serialization;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    PageData page;
    if (BinaryFormatter::Deserialize(bytes, page)) {
        QByteArray again;
        if (!BinaryFormatter::Serialize(page, again) || !BinaryFormatter::Deserialize(again, page))
            __builtin_trap(); // what loads must save and load again
    }
    Dictionary<QUuid, std::shared_ptr<AssetSourceData>> index;
    if (BinaryFormatter::Deserialize(bytes, index)) {
        QByteArray again;
        if (!BinaryFormatter::Serialize(index, again))
            __builtin_trap();
    }
    return 0;
}
