/*
 * Test support for content tests: it fills an in-memory page with placed pictures and shows it in
 * a real editor. A test first enters a picture into the store, uses the returned id as the source
 * of a placed record, and pushes that record into a panel's list while the row is being opened.
 * Selecting the page comes after the filling, and the items are then looked up by panel and
 * position. The stub item reports through a string list that its creator supplies.
 */
#pragma once

#include "assets/AssetManager.h"
#include "content/AssetItem.h"
#include "content/CaseContent.h"
#include "content/ItemWrapperFactory.h"
#include "layout/EditorFixture.h"
#include "layout/EditorWorkspace.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <memory>
#include <vector>

namespace VEXO::Testing {

using Editor::AssetItem;
using Editor::CaseContent;
using Editor::Item;
using Editor::ItemWrapperFactory;
using Serialization::AssetData;
using Serialization::TextData;

// The page editor of EditorTest with the picture store started and a project open, so panels
// find their pictures where the application finds them.
class ContentTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        store = std::make_unique<Navigation::AssetManager>();
        store->toast = [this](const QString& key, bool) { toasts << key; };
        // Runs the work at once on the caller's stack, so a test sees its results without waiting
        // for an overlay; an empty function is skipped.
        store->loadingOverlay = [](bool, std::function<void()> work) {
            if (work)
                work();
        };
        store->Start();
        ASSERT_TRUE(projects->CreateNewProject(QStringLiteral("Pictures"), ProjectData::Format::COMIC_STRIP));
        ASSERT_TRUE(projects->NewShortProject());
        ASSERT_TRUE(projects->IsProjectSelected());
    }
    void TearDown() override
    {
        // The editor goes first, so its panels and pictures are destroyed while the store still
        // exists.
        editor.reset();
        store.reset();
        EditorTest::TearDown();
    }

    // A picture entered into the project store: left half red, right half blue, so a mirror
    // or a turn shows in its pixels.
    QUuid AddPicture(QSize size, const QString& name = {})
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(QColor(40, 120, 200));
        QPainter painter(&image);
        // Integer division: a width of 5 gives 2 red columns and leaves 3 blue.
        painter.fillRect(0, 0, size.width() / 2, size.height(), QColor(220, 60, 30));
        painter.end();
        Serialization::AssetSourceData record;
        // A fresh UUID keeps unnamed pictures from sharing a file name.
        record.sourceAdress = name.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) + ".png" : name;
        // A failed add marks the test as failed but does not stop it: the id is returned either
        // way.
        EXPECT_TRUE(store->AddNewLocalAsset(record, image));
        return record.id;
    }

public:
    static std::shared_ptr<AssetData> Placed(const QUuid& source, QVector3D pos, int depth, QString id = {},
                                             QVector3D scale = {1, 1, 1}, float turn = 0, QSizeF size = {120, 80})
    {
        auto a = std::make_shared<AssetData>();
        a->sourceId = source;
        a->itemId = id;
        a->depth = depth;
        a->transform = std::make_shared<Serialization::TransformData>();
        a->transform->position = std::make_shared<Serialization::Vector3Data>(pos.x(), pos.y(), pos.z());
        // The turn is in degrees about z: 90 gives x = y = 0 and z = scalar = about 0.707.
        const QQuaternion q = QQuaternion::fromAxisAndAngle(0, 0, 1, turn);
        a->transform->rotation = std::make_shared<Serialization::QuaternionData>(q.x(), q.y(), q.z(), q.scalar());
        a->transform->scale = std::make_shared<Serialization::Vector3Data>(scale.x(), scale.y(), scale.z());
        a->transform->dimension = std::make_shared<Serialization::Vector2Data>(float(size.width()), float(size.height()));
        return a;
    }

protected:
    // The page shown in the editor: one row of `cols` panels.
    std::shared_ptr<PageData> OpenRow(int cols, const std::function<void(std::vector<std::shared_ptr<FrameData>>&)>& fill)
    {
        auto page = EditorWorkspace::RowsPage({cols});
        fill(*page->frames);
        // Selected only once filled, so the editor receives the page with its items already in the
        // lists.
        editor->SelectPage(page);
        return page;
    }
    WCase* Panel(int i) const { return editor->Renderer()->Cases().at(std::size_t(i)); }
    AssetItem* Picture(int panel, int i) const { return Panel(panel)->Content()->AssetList().at(std::size_t(i)); }

    // The toast hook writes to the list declared below, which would be destroyed before this
    // member; TearDown resets the store while that list still exists.
    std::unique_ptr<Navigation::AssetManager> store;
    QStringList toasts;
};

// A stand-in for a text follower (text items come with their own work): records when it
// leaves its panel and moves to the back when its picture does.
class FollowerStub : public Item {
public:
    explicit FollowerStub(QString id, QStringList* log) : log_(log) { itemId = std::move(id); }
    void OnLinkedItemDeleted(Item*) override { deletedBySource = true; }
    void RefreshDepth() override {}
    // Sibling index 0 is the back and count - 1 the front, so "last" means drawn behind the
    // others.
    void MoveLast() override { SetSiblingIndex(0); }
    void MoveBack() override { SetSiblingIndex(std::max(0, SiblingIndex() - 1)); }
    void MoveFront() override { SetSiblingIndex(SiblingIndex() + 1); }
    void MoveFirst() override { SetSiblingIndex(SiblingCount() - 1); }
    void MirrorX() override {}
    void MirrorY() override {}
    void RotateLeft() override {}
    void RotateRight() override {}
    void Select(bool) override {}
    void Delete() override {}
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    bool deletedBySource = false;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override
    {
        // Qt sends this after visibility has changed, with the new state as value, so only hiding
        // is logged, not showing.
        if (change == ItemVisibleHasChanged && !value.toBool() && log_)
            *log_ << itemId;
        return Item::itemChange(change, value);
    }

private:
    // Not owned; may be null, which turns logging off, and otherwise must outlive the item.
    QStringList* log_;
};

} // namespace VEXO::Testing
