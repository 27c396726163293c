/*
 * Runs the store's web and mail links against a recording object instead of the desktop. The
 * fixture hooks five URL schemes into one catcher, so a call that ends in QDesktopServices leaves
 * a QUrl in a list which the tests count and compare. Settings go through Platform::Preferences
 * and are stored before the object under test is built. The last test opens no links: it checks
 * the single manager instance, the aspect scaling and the character form's files.
 */
#include "core/GameManager.h"
#include "core/MailTo.h"
#include "core/PedagoLink.h"
#include "core/PedagoManager.h"
#include "core/prototype/AspectFitter.h"
#include "core/prototype/CreateCharacters.h"
#include "platform/Preferences.h"

#include "fixtures/StoreFixture.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

using namespace VEXO;
using namespace VEXO::Testing;

// Stands in for the browser and the mail program.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

class StoreWebLinksTest : public DataDirTest {
protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        // Qt calls the handler by its name, "Open", through the meta-object, so it must stay a
        // slot. "file" and "javascript" are hooked so that a link wrongly let through is recorded,
        // not launched.
        for (const char* scheme : {"http", "https", "mailto", "file", "javascript"})
            QDesktopServices::setUrlHandler(scheme, &catcher, "Open");
    }
    void TearDown() override
    {
        // Handlers belong to the whole process, so this list must match the one in SetUp.
        for (const char* scheme : {"http", "https", "mailto", "file", "javascript"})
            QDesktopServices::unsetUrlHandler(scheme);
        DataDirTest::TearDown();
    }
    UrlCatcher catcher;
};

TEST_F(StoreWebLinksTest, EducationalPagesInTheCurrentLanguage)
{
    EXPECT_FALSE(PedagoLink().CallLink()) << "no site set: nothing opens";
    Platform::Preferences::SetString(PedagoLink::SiteSetting, "https://vexo.example.org/");
    const PedagoLink link;
    // CallLink takes no language, so it depends on this installed GameManager, and changing
    // currentLanguage between calls changes the page.
    GameManager game;
    ASSERT_TRUE(game.IsInstalled());
    game.currentLanguage = GameManager::Language::ENGLISH;
    EXPECT_TRUE(link.CallLink());
    game.currentLanguage = GameManager::Language::FRENCH;
    EXPECT_TRUE(link.CallLink());
    ASSERT_EQ(catcher.opened.size(), 2);
    EXPECT_EQ(catcher.opened[0], QUrl("https://vexo.example.org/EN/educational_resources.html"));
    EXPECT_EQ(catcher.opened[1], QUrl("https://vexo.example.org/bibliotheque-pedagogique.html"));

    PedagoLink hostile;
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "not a link"}) {
        hostile.linkEN = bad;
        EXPECT_FALSE(hostile.Link(GameManager::Language::ENGLISH).isValid()) << bad;
    }
    EXPECT_EQ(catcher.opened.size(), 2) << "only web pages are opened";
}

TEST_F(StoreWebLinksTest, MailGoesToTheSetAddressOnly)
{
    Utilities::MailTo unset;
    EXPECT_FALSE(unset.OnClick());
    Platform::Preferences::SetString(Utilities::MailTo::MailSetting, "contact@vexo.example.org");
    Utilities::MailTo mail;
    EXPECT_TRUE(mail.OnClick());
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0].toString(), "mailto:contact@vexo.example.org");
    // In turn: an added header field, a second recipient, a space, nothing around the @, and no @
    // at all.
    for (const char* bad : {"a@b.org?bcc=c@d.org", "a@b.org,c@d.org", "a b@c.org", "@", "nobody"}) {
        mail.mail = bad;
        EXPECT_FALSE(mail.OnClick()) << bad;
    }
    EXPECT_EQ(catcher.opened.size(), 1);
}

TEST_F(StoreWebLinksTest, PrototypeComponents)
{
    PedagoManager first;
    PedagoManager second;
    EXPECT_EQ(PedagoManager::Instance(), &first);
    EXPECT_EQ(first.linkFileName, "fiches-pedago.json");

    Utilities::Prototype::AspectFitter fitter;
    fitter.Start();
    fitter.Update(0.5625f);
    EXPECT_EQ(fitter.scale, 1.0f);
    fitter.Update(2.0f);
    // 2.0 * 0.5625 = 1.125, while the ratio 0.5625 itself gives 1 and not 0.316.
    EXPECT_FLOAT_EQ(fitter.scale, 1.125f);
    EXPECT_EQ(fitter.currentRatio, 2.0f);

    Serialization::CreateCharacters form;
    form.Start();
    form.usernameInput = "Ann";
    form.Age = "9";
    form.Like = "cats";
    ASSERT_TRUE(form.SaveData());
    EXPECT_TRUE(QFileInfo(DataPath() + "/Ann.xml").isFile());
    // A second object does the reading, so the values can only come from the file.
    Serialization::CreateCharacters back;
    ASSERT_TRUE(back.ImportData("Ann.xml"));
    EXPECT_EQ(back.Like, "cats");
    EXPECT_TRUE(back.Age.isEmpty()) << "the age is not put back";
    // A name becomes a file name, so parent steps, separators and line breaks must be refused when
    // saving and when loading.
    for (const char* bad : {"../Ann", "a/b", "x\ny"}) {
        form.usernameInput = bad;
        EXPECT_FALSE(form.SaveData()) << bad;
        EXPECT_FALSE(back.ImportData(QString(bad) + ".xml")) << bad;
    }
}

#include "StoreWebLinksTest.moc"
