/*
 * Holds the active profile's character sheets in a map by id, read from the XML files of its
 * "Characters" folder, with each picture as a PNG of the same stem. Start hooks the manager to the
 * profile events; a profile opening runs ChangeUser, which loads one sheet per step through
 * LoadTask, and a profile closing empties the map. UpdateAvailableCharacters does the same reading
 * in one go. Both go through ReadSheet, which may rewrite and rename a sheet that lacks an id.
 * Listeners learn of changes through OnCharactersAvailableUpdated.
 */
#include "core/CharacterManager.h"

#include "core/AtomicFile.h"
#include "core/Log.h"
#include "core/ProjectManager.h"
#include "core/UserManager.h"
#include "core/serialization/SerialisationManager.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace VEXO::Navigation {

using Serialization::SerialisationManager;

CharacterManager::CharacterManager()
{
    if (!instance)
        instance = this;
}

CharacterManager::~CharacterManager()
{
    tasks.CancelAll();
    if (instance == this)
        instance = nullptr;
}

CharacterManager* CharacterManager::Instance() { return instance; }

void CharacterManager::Start()
{
    um = UserManager::Instance();
    const auto reload = [this](const Serialization::UserData& user) { ChangeUser(user); };
    userChanged = UserManager::OnUserChanged.Subscribe(reload);
    // A switch from one profile to another must not keep the old profile's sheets.
    userSwitched = UserManager::OnFirstUserChosen.Subscribe(reload);
    userClosed = UserManager::OnUserClosed.Subscribe([this](const Serialization::UserData&) {
        StopLoading();
        availableCharacters.clear();
        OnCharactersAvailableUpdated.Raise();
    });
}

// Empty when no profile is open. SheetPath and PicturePath do not test for that and would then
// name a file in the root folder, so check this first.
QString CharacterManager::CharacterPath() const
{
    const UserManager* users = um ? um : UserManager::Instance();
    if (!users || users->ActiveUserPath().isEmpty())
        return {};
    return users->ActiveUserPath() + QStringLiteral("/Characters");
}

QString CharacterManager::SheetPath(const QUuid& id) const
{
    // Id128 is 32 hex digits without dashes or braces; GiveId relies on this form to recognise an
    // id in a file name.
    return CharacterPath() + QLatin1Char('/') + id.toString(QUuid::Id128) + QStringLiteral(".xml");
}

QString CharacterManager::PicturePath(const QUuid& id) const
{
    return CharacterPath() + QLatin1Char('/') + id.toString(QUuid::Id128) + QStringLiteral(".png");
}

QStringList CharacterManager::DebugCharactersIds() const
{
    QStringList ids;
    for (const auto& [id, sheet] : availableCharacters)
        ids.append(id.toString(QUuid::WithoutBraces));
    return ids;
}

std::shared_ptr<CharacterManager::CharacterData> CharacterManager::FindCharacterFromId(const QUuid& characterId) const
{
    const auto it = availableCharacters.find(characterId);
    if (it == availableCharacters.end()) {
        Log::Info(QStringLiteral("id invalid: %1").arg(characterId.toString(QUuid::WithoutBraces)));
        return nullptr;
    }
    return it->second;
}

// Sorted by name, which also settles which sheet wins when two carry the same id: the first one
// read.
QStringList CharacterManager::SheetFiles() const
{
    const QString folder = CharacterPath();
    if (folder.isEmpty())
        return {};
    // Linked files are passed over: a sheet is a file of this folder, not a way elsewhere.
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
}

// One bad sheet does not stop the others: it is logged and its name kept for LoadResult. A
// repeated id is only warned about and is not counted as unreadable.
void CharacterManager::ReadSheet(const QString& fileName)
{
    const QString file = CharacterPath() + QLatin1Char('/') + fileName;
    auto sheet = std::make_shared<CharacterData>();
    if (Result r = SerialisationManager::Load(file, *sheet); !r) {
        Log::Error(QStringLiteral("Character sheet %1 could not be read: %2").arg(fileName, r.detail));
        unreadableCharacters.append(fileName);
        return;
    }
    // Reading gives a sheet without an id a fresh one each time; fix one for good.
    if ((sheet->id.isNull() || !HasIdElement(file)) && !GiveId(fileName, *sheet))
        return;
    if (availableCharacters.count(sheet->id)) {
        Log::Warning(QStringLiteral("Character sheet %1 repeats the id %2; keeping the first")
                         .arg(fileName, sheet->id.toString(QUuid::WithoutBraces)));
        return;
    }
    availableCharacters.emplace(sheet->id, sheet);
}

// True when the sheet's root holds an "id" element; the file was read once already.
bool CharacterManager::HasIdElement(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement())
        return false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("id"))
            return !xml.readElementText().trimmed().isEmpty();
        // Steps over the whole element with its children, so an "id" nested deeper is not mistaken
        // for the sheet's own.
        xml.skipCurrentElement();
    }
    return false;
}

// A sheet without an id gets one once and is written back at once, under the file name of
// that id, so it is the same sheet on every load and a save never makes a second one.
bool CharacterManager::GiveId(const QString& fileName, CharacterData& sheet)
{
    // Drops ".xml"; both loading loops pass only names with that exact ending.
    const QString stem = fileName.chopped(4);
    QUuid id;
    // A sheet already named by a free id keeps that id, and so its picture.
    if (stem.size() == 32)
        id = QUuid::fromString(QStringLiteral("%1-%2-%3-%4-%5")
                                   .arg(stem.mid(0, 8), stem.mid(8, 4), stem.mid(12, 4), stem.mid(16, 4), stem.mid(20)));
    // Comparing the id's text with the stem also turns down upper-case names: toString gives lower
    // case, so the file would not be the one SheetPath names.
    if (id.isNull() || id.toString(QUuid::Id128) != stem || availableCharacters.count(id))
        id = QUuid::createUuid();
    sheet.id = id;
    const QString target = SheetPath(id);
    // Saved before the old file is removed, so a failed write leaves the original sheet where it
    // was.
    if (Result r = SerialisationManager::Save(target, sheet); !r) {
        Log::Error(QStringLiteral("Character sheet %1 has no id and could not be given one: %2").arg(fileName, r.detail));
        unreadableCharacters.append(fileName);
        return false;
    }
    const QString file = CharacterPath() + QLatin1Char('/') + fileName;
    // When the stem was kept as the id, both paths are the same file, and removing it would delete
    // the sheet just written.
    if (QFileInfo(file).absoluteFilePath() != QFileInfo(target).absoluteFilePath()) {
        // The picture follows the sheet to its new name.
        const QString oldPicture = CharacterPath() + QLatin1Char('/') + stem + QStringLiteral(".png");
        // A picture already stored under the new id is not replaced.
        if (QFileInfo(oldPicture).isFile() && !QFileInfo::exists(PicturePath(id)))
            QFile::rename(oldPicture, PicturePath(id));
        QFile::remove(file);
    }
    Log::Info(QStringLiteral("Character sheet %1 had no id; it is now %2").arg(fileName, id.toString(QUuid::WithoutBraces)));
    return true;
}

Result CharacterManager::UpdateAvailableCharacters()
{
    availableCharacters.clear();
    unreadableCharacters.clear();
    // The list is taken before the loop, so a sheet that GiveId renames on the way is not read a
    // second time.
    for (const QString& file : SheetFiles())
        if (file.endsWith(QLatin1String(".xml"), Qt::CaseSensitive))
            ReadSheet(file);
    OnCharactersAvailableUpdated.Raise();
    return LoadResult();
}

// Fails if even one sheet was unreadable, although the others are loaded and usable; the detail
// lists the file names, as in "a.xml, b.xml".
Result CharacterManager::LoadResult() const
{
    if (unreadableCharacters.isEmpty())
        return Result::Ok();
    return Result::Fail(QStringLiteral("ER_character_unreadable"), unreadableCharacters.join(QStringLiteral(", ")));
}

Task CharacterManager::UpdateAvailableCharactersAsync(std::function<void()> callback)
{
    return tasks.Start(LoadTask(std::move(callback)));
}

// The map fills up gradually, so a lookup between two steps can miss a character whose sheet comes
// later. A load cancelled on the way reaches neither the callback nor the event.
Task CharacterManager::LoadTask(std::function<void()> callback)
{
    availableCharacters.clear();
    unreadableCharacters.clear();
    const QStringList files = SheetFiles();
    for (const QString& file : files) {
        if (!file.endsWith(QLatin1String(".xml"), Qt::CaseSensitive))
            continue;
        ReadSheet(file);
        co_await NextFrame();
    }
    if (callback)
        callback();
    OnCharactersAvailableUpdated.Raise();
    co_await NextFrame();
}

void CharacterManager::ChangeUser(const Serialization::UserData& newUser)
{
    isInitialised = true;
    if (newUser.name.isEmpty())
        return;
    const QString folder = CharacterPath();
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    StopLoading(); // a newer profile's load replaces an older one still running
    // Taken after StopLoading, which itself uses up a ticket; one drawn earlier would already be
    // out of date.
    const uint64_t ticket = loads.Next();
    // The overlay may run this later or not at all. The lifetime is tested first, because once the
    // manager is gone even reading loads through this would be invalid.
    auto work = [this, ticket, alive = std::weak_ptr<void>(lifetime)] {
        if (alive.expired() || !loads.IsCurrent(ticket)) // gone, or a newer load or a closing came first
            return;
        UpdateAvailableCharactersAsync([this] {
            overlayShown = false;
            if (LoadingOverlay)
                LoadingOverlay(false, {});
        });
    };
    // Set before the overlay is called: if it runs the work at once and the load ends within the
    // call, the flag must stay cleared.
    overlayShown = true;
    if (LoadingOverlay)
        LoadingOverlay(true, std::move(work));
    else
        work();
}

void CharacterManager::StopLoading()
{
    // Two kinds of load have to be stopped: a new ticket turns away work still waiting in the
    // overlay, and CancelAll ends tasks already started.
    loads.Next();
    tasks.CancelAll();
    // A stopped load never reaches its callback: hide the overlay it showed.
    if (overlayShown) {
        overlayShown = false;
        if (LoadingOverlay)
            LoadingOverlay(false, {});
    }
}

// Does not put the character into the map itself: the folder is read again at the end, so the map
// shows what is on disk even after a failed save. The result speaks for the save alone, not for
// sheets found unreadable in that reading.
Result CharacterManager::AddNewAvailableCharacter(const CharacterData& newChar)
{
    if (CharacterPath().isEmpty())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no active profile"));
    Result r;
    if (!availableCharacters.count(newChar.id)) {
        if (ProjectManager* projects = ProjectManager::Instance())
            projects->AddCharacterToActiveProject(newChar.id);
        const QString sheet = SheetPath(newChar.id);
        // A sheet file already there under this id is left as it is and the added event is not
        // raised; the new reading picks it up.
        if (!QFileInfo::exists(sheet)) {
            QDir().mkpath(CharacterPath());
            r = SerialisationManager::Save(sheet, newChar);
            if (r)
                OnCharacteradded.Raise(newChar);
        }
    }
    UpdateAvailableCharacters();
    return r;
}

Result CharacterManager::SaveCharacter(const QUuid& oldId, const CharacterData& newValue)
{
    const auto it = availableCharacters.find(oldId);
    if (it == availableCharacters.end())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no character %1").arg(oldId.toString()));
    // Compared now, because the entry is replaced below.
    const bool renamed = it->second->name != newValue.name;
    // The new sheet is written before the old one goes, so a failed write loses nothing.
    if (Result r = SerialisationManager::Save(SheetPath(newValue.id), newValue); !r)
        return r;
    // A new object takes the entry's place, so a pointer handed out earlier by FindCharacterFromId
    // keeps showing the old values.
    it->second = std::make_shared<CharacterData>(newValue);
    if (renamed) {
        if (newValue.id != oldId)
            QFile::remove(SheetPath(oldId));
        OnCharactersAvailableUpdated.Raise();
    }
    return Result::Ok();
}

// Gives a null image when no profile is open, there is no picture or the file cannot be decoded;
// otherwise the format is ARGB32 whatever the file held.
QImage CharacterManager::GetProfilePic(const QUuid& characterId) const
{
    const QString path = PicturePath(characterId);
    if (CharacterPath().isEmpty() || !QFileInfo::exists(path))
        return {};
    QImage picture(path);
    return picture.isNull() ? picture : picture.convertToFormat(QImage::Format_ARGB32);
}

Result CharacterManager::SaveProfilePic(const QUuid& characterId, const QImage& pic)
{
    if (CharacterPath().isEmpty())
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("no active profile"));
    // AtomicFile creates its temporary in this folder and does not make the folder itself.
    QDir().mkpath(CharacterPath());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Encoding goes to memory first, so a null or unencodable image leaves the stored picture
    // untouched.
    if (pic.isNull() || !pic.save(&buffer, "PNG"))
        return Result::Fail(QStringLiteral("TO_save_failed"), QStringLiteral("cannot encode the picture"));
    return AtomicFile::Write(PicturePath(characterId), bytes);
}

} // namespace VEXO::Navigation
