/*
 * Builds records in memory from loop counters, with no random draws, so the same arguments give
 * the same ids and contents on each call. MakePage fills a page panel by panel and takes a new
 * transform from MakeTransform for each element, while a text and its style copy deliberately
 * point to the same colour. MakeIndex varies its entries by remainders, so that optional parts are
 * present in some and absent in others. Callers own the results and may change them freely.
 */
#pragma once

// Sample records for the binary codec's tests and benchmark: a page with panels, pictures,
// texts sharing colours after a style copy and a group, and a picture index.
#include "core/records/AssetSourceData.h"
#include "core/records/Dictionary.h"
#include "core/records/PageData.h"

#include <QUuid>

#include <memory>

namespace VEXO::Testing::BinarySamples {

using namespace VEXO::Serialization;
using Index = Dictionary<QUuid, std::shared_ptr<AssetSourceData>>;

// Allocates new records on each call, so no two elements share a transform. Only the position
// depends on x: 3 gives (3, -3, 0), and the opposite signs make swapped coordinates visible.
inline std::shared_ptr<TransformData> MakeTransform(float x)
{
    auto t = std::make_shared<TransformData>();
    t->position = std::make_shared<Vector3Data>(x, -x, 0.f);
    t->rotation = std::make_shared<QuaternionData>(0.f, 0.f, 0.f, 1.f);
    t->scale = std::make_shared<Vector3Data>(1.f, 1.f, 1.f);
    t->dimension = std::make_shared<Vector2Data>(120.f, 80.f);
    return t;
}

// A page with three panels, pictures, texts (two sharing one colour after a style copy) and a
// group.
inline PageData MakePage(int frames = 3, int assetsPerFrame = 2, int textPairsPerFrame = 1)
{
    PageData page;
    page.id = QUuid("{5f0c3c2e-8f55-4a51-9d0e-1b2c3d4e5f60}");
    page.pageColor = std::make_shared<ColorData>(1.f, 1.f, 0.9f, 1.f);
    page.pageNumber = 3;
    // Both sizes are exact in binary floating point, so they can be compared for equality after a
    // save and load.
    page.height = 1000.5f;
    page.width = 707.25f;
    page.gutterWidth = 12;
    // Four different margins, so that two fields swapped in the mapping would show.
    page.marginLeft = 1;
    page.marginRight = 2;
    page.marginTop = 3;
    page.marginBottom = 4;
    // The list has to exist before the loop pushes into it; with frames = 0 the page still has a
    // list, but an empty one.
    page.frames.emplace();
    for (int f = 0; f < frames; ++f) {
        auto frame = std::make_shared<FrameData>();
        frame->frameNumber = f + 1;
        // Pads the number to twelve digits, the length of a UUID's last group; f = 0 ends in
        // 000000000001. A shorter group would not parse and would give a null id.
        frame->nodeId = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-%1}").arg(f + 1, 12, 10, QLatin1Char('0')));
        frame->borderWidth = 2 + f;
        for (int a = 0; a < assetsPerFrame; ++a) {
            auto asset = std::make_shared<AssetData>();
            // Panel and picture number share one field: panel 2, picture 1 ends in 2001. Ids stay
            // unique up to 1000 pictures per panel.
            asset->sourceId = QUuid::fromString(
                QStringLiteral("{10000000-0000-0000-0000-%1}").arg(f * 1000 + a, 12, 10, QLatin1Char('0')));
            asset->itemId = QStringLiteral("asset-%1-%2").arg(f).arg(a);
            asset->depth = a;
            asset->transform = MakeTransform(float(10 * f + a));
            // Only the second picture gets links, so pages with two or more pictures per panel
            // cover both the set and the unset case. The link names the text of the same panel.
            if (a == 1)
                asset->linkedItemsIds = ArrayOf<QString>{QStringLiteral("text-%1").arg(f)};
            frame->assets->push_back(asset);
        }
        for (int t = 0; t < textPairsPerFrame; ++t) {
            auto text = std::make_shared<TextData>();
            // The accented letter and the quotation marks take more than one byte each in UTF-8,
            // so byte length and character count differ.
            text->text = QStringLiteral("Bonjour « %1 » é").arg(f);
            text->itemId = QStringLiteral("text-%1").arg(f);
            text->bold = true;
            text->fontcolor = std::make_shared<ColorData>(0.2f, 0.3f, 0.4f, 1.f);
            text->area = std::make_shared<TextArea>();
            text->area->width = 50;
            text->transform = MakeTransform(5.f);
            frame->texts->push_back(text);
            // The style copy shares the colour records of its source.
            auto copy = std::make_shared<TextData>(TextData::CopyStyle(*text));
            copy->text = QStringLiteral("");
            copy->itemId = QStringLiteral("copy-%1").arg(f);
            frame->texts->push_back(copy);
        }
        // Only the first panel has a group, so larger pages also contain panels without one.
        if (f == 0) {
            auto group = std::make_shared<GroupData>();
            group->groupId = QUuid::fromString(QStringLiteral("{30000000-0000-0000-0000-000000000001}"));
            group->Transform() = MakeTransform(1.f);
            group->depth = 7;
            frame->groups->push_back(group);
        }
        page.frames->push_back(frame);
    }
    return page;
}

inline Index MakeIndex(int n)
{
    Dictionary<QUuid, std::shared_ptr<AssetSourceData>> index;
    for (int i = 0; i < n; ++i) {
        auto a = std::make_shared<AssetSourceData>();
        a->id = QUuid::fromString(QStringLiteral("{20000000-0000-0000-0000-%1}").arg(i, 12, 10, QLatin1Char('0')));
        a->sourceAdress = QStringLiteral("picture %1.png").arg(i);
        // Odd entries get a thumbnail, even ones bubble data. Together with the multiples of three
        // below, the first four entries already show all four combinations.
        if (i % 2)
            a->thumbnailAdress = QStringLiteral("Thumbnails/%1.png").arg(i);
        a->isLorvane = i % 3 == 0;
        a->title = QStringLiteral("Title %1").arg(i);
        if (i % 2 == 0) {
            a->bubbleData = std::make_shared<BubbleSourceData>();
            a->bubbleData->fields.emplace();
            // Gives i % 3 + 1 areas: one for entry 0, three for entry 2, two for entry 4.
            for (int k = 0; k <= i % 3; ++k) {
                auto area = std::make_shared<TextArea>();
                area->width = 10.f + k;
                area->height = 20.f;
                area->posX = 5.f;
                area->posY = 7.5f;
                a->bubbleData->fields->push_back(area);
            }
        }
        index.Add(a->id, a);
    }
    return index;
}

} // namespace VEXO::Testing::BinarySamples
