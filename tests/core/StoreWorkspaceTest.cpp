/*
 * Builds a small workspace through the managers, then compares the whole directory tree with a
 * list written out by hand. User, project, page and character are created in that order, since
 * each later step works on the selected user or the open project. After the project is closed, the
 * checks turn to the disk alone: root elements, the picture's signature, and the project file
 * loaded into a fresh record.
 */
#include "core/ActionStack.h"

#include "fixtures/StoreFixture.h"

#include <QImage>
#include <QXmlStreamReader>

using namespace VEXO;
using namespace VEXO::Testing;

namespace {

// The root element of an XML document with its declaration, or the empty text.
QString XmlRoot(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Compared on raw bytes, so even a blank before the declaration gives the empty text.
    if (!bytes.startsWith("<?xml"))
        return {};
    QXmlStreamReader xml(bytes);
    // Malformed input also ends this loop, because atEnd() turns true once the reader has an
    // error.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.name().toString();
    return {};
}

// Checks the eight signature bytes and not the image data; a shorter file fails the comparison.
bool IsPng(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8);
}

} // namespace

using StoreWorkspaceTest = StoreTest;

// The files that a profile with one project, one page and one character leaves on disk.
TEST_F(StoreWorkspaceTest, FilesOnDiskFollowTheWorkspaceTree)
{
    Utilities::ActionStack ring;
    Connect();
    ASSERT_TRUE(users->NewUser(Profile("Alice")));
    users->SelectUser(Profile("Alice"));
    Step(2);

    ASSERT_TRUE(projects->CreateNewProject("Comic", Serialization::ProjectData::Format::BD_STRIP));
    ASSERT_TRUE(projects->NewLongProject());
    const QString id = projects->ActiveProject()->id;
    auto page = std::make_shared<Serialization::PageData>();
    page->id = QUuid::createUuid();
    projects->AddPage(page, -1);
    const Result saved = projects->SaveActiveProject();
    // A failure here is reported with its detail, but the test goes on so that the tree comparison
    // still shows what was written.
    EXPECT_TRUE(saved) << saved.detail.toStdString();

    Serialization::CharacterData ann;
    ann.name = "Ann";
    ASSERT_TRUE(characters->AddNewAvailableCharacter(ann));
    QImage picture(3, 3, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(characters->SaveProfilePic(ann.id, picture));
    // The project was saved before Ann existed, so her id in project.xml, checked at the end, must
    // be written by one of the calls after that save.
    projects->CloseActiveProject();

    const QString user = "Users/Alice/";
    const QString project = user + "Projects/" + id + "/";
    const QString character = user + "Characters/" + ann.id.toString(QUuid::Id128);
    // The list is exact: a leftover temporary or an extra folder fails the test as surely as a
    // missing file. Folders end in a slash.
    QStringList expected = {"TMP/",
                            "Users/",
                            user,
                            user + "Alice.xml",
                            user + "Characters/",
                            character + ".png",
                            character + ".xml",
                            user + "Projects/",
                            project,
                            project + "Exports/",
                            project + "Exports/Pages/",
                            project + "Exports/Thumbnails/",
                            project + "Pages/",
                            project + "Script.xml",
                            project + "project.xml"};
    // Page files keep the dashes of their id, while character files use the 32 digits alone. The
    // page is appended last, so the list needs sorting before the ordered comparison.
    expected << project + "Pages/" + page->id.toString(QUuid::WithoutBraces) + ".vexo";
    expected.sort();
    EXPECT_EQ(Tree(Workspace()), expected);

    EXPECT_EQ(id.size(), 6);
    EXPECT_EQ(id, id.toLower());
    EXPECT_EQ(XmlRoot(Workspace() + "/" + user + "Alice.xml"), "User");
    EXPECT_EQ(XmlRoot(Workspace() + "/" + project + "project.xml"), "Project");
    EXPECT_EQ(XmlRoot(Workspace() + "/" + project + "Script.xml"), "Script");
    EXPECT_EQ(XmlRoot(Workspace() + "/" + character + ".xml"), "Character");
    EXPECT_TRUE(IsPng(Workspace() + "/" + character + ".png"));

    Serialization::ProjectData stored;
    ASSERT_TRUE(Serialization::SerialisationManager::LoadProject(Workspace() + "/" + project + "project.xml", stored));
    ASSERT_TRUE(stored.charactersId);
    EXPECT_EQ(*stored.charactersId, std::vector<QUuid>{ann.id}) << "the new character joined the open project";
}
