/*
 * Groups the pictures of a corpus under its name and passes both to the archive given to Describe.
 */
#pragma once

#include "core/records/ClusterAssetData.h"
#include "core/records/FieldOptions.h"

#include <memory>

namespace VEXO::Serialization {

// A corpus description, stored as "Cluster.xml".
class ClusterSourceData {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.ClusterSourceData";
    static constexpr const char* XmlRoot = "Cluster";

    QString name;
    // Starts as nullopt, which leaves Assets out of the XML altogether.
    List<std::shared_ptr<ClusterAssetData>> assets;

    template <class A>
    void Describe(A& a)
    {
        a.Field("name", name);
        a.Field("assets", assets, {.xmlName = "Assets", .itemName = "Asset"});
    }
};

} // namespace VEXO::Serialization
