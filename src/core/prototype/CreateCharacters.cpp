/*
 * Moves a character form's texts into a CharacterData record and back, and saves or loads that
 * record directly under the data root instead of in a profile's folder. Both directions share
 * `data`, so an import followed by a save works on the same record.
 */
#include "core/prototype/CreateCharacters.h"

#include "core/Log.h"
#include "core/NameValidator.h"
#include "core/UserManager.h"
#include "core/serialization/SerialisationManager.h"

namespace VEXO::Serialization {

Result CreateCharacters::SaveData()
{
    // Members without an input field, such as the id and the scores, keep what `data` already
    // held.
    data.name = usernameInput;
    data.age = Age;
    data.gender = Gender;
    data.charTrait = CharTrait;
    data.charPhysique = CharPhysique;
    data.history = History;
    data.evolution = Evolution;
    data.like = Like;
    data.dislike = Dislike;
    data.passion = Passion;
    data.strength = Strength;
    data.weakPoint = WeakPoint;
    data.relation = Relation;
    QString path;
    if (Result r = NameValidator::ChildPath(Navigation::UserManager::Root(), data.name + QStringLiteral(".xml"), path); !r)
        return r;
    return SerialisationManager::Save(path, data);
}

Result CreateCharacters::ImportData(const QString& fileName)
{
    QString path;
    // `fileName` is used as given, extension included, whereas SaveData appends ".xml" itself.
    if (Result r = NameValidator::ChildPath(Navigation::UserManager::Root(), fileName, path); !r)
        return r;
    // Returning here leaves the input texts untouched when loading fails.
    if (Result r = SerialisationManager::Load(path, data); !r)
        return r;
    usernameInput = data.name;
    Gender = data.gender;
    CharTrait = data.charTrait;
    CharPhysique = data.charPhysique;
    History = data.history;
    Evolution = data.evolution;
    Like = data.like;
    Dislike = data.dislike;
    Passion = data.passion;
    Strength = data.strength;
    WeakPoint = data.weakPoint;
    Relation = data.relation;
    return Result::Ok();
}

void CreateCharacters::LockInput(const QString& input)
{
    Log::Info(input.isEmpty() ? QStringLiteral("input field EMPTY!") : QStringLiteral("input has entered"));
}

} // namespace VEXO::Serialization
