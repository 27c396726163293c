/*
 * Carries one picture's identity, credits and bubble record, and lists them in a fixed order to
 * the archive passed to Describe.
 */
#pragma once

#include "core/records/BubbleSourceData.h"
#include "core/records/FieldOptions.h"

#include <QString>
#include <QUuid>

#include <memory>

namespace VEXO::Serialization {

// One picture of a corpus, an "Asset" element of "Cluster.xml".
class ClusterAssetData {
public:
    static constexpr const char* ClassName = "VEXO.Serialization.ClusterAssetData";
    static constexpr const char* XmlRoot = "ClusterAsset";

    QUuid id;
    QString filename = QStringLiteral("");
    QString title = QStringLiteral("");
    QString author = QStringLiteral("");
    QString arkLink = QStringLiteral("");
    // Null until assigned. Copying the asset copies only this pointer, so both copies then refer
    // to one bubble record.
    std::shared_ptr<BubbleSourceData> bubbleData;

    template <class A>
    void Describe(A& a)
    {
        a.Field("id", id);
        a.Field("filename", filename);
        a.Field("title", title);
        a.Field("author", author);
        a.Field("arkLink", arkLink);
        a.Field("bubbleData", bubbleData, {.xmlName = "Bubble"});
    }
};

} // namespace VEXO::Serialization
