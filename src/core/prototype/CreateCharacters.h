#pragma once

#include "core/Result.h"
#include "core/records/CharacterData.h"

#include <QString>

namespace VEXO::Serialization {

// Prototype form for a character sheet; the input fields are plain texts here.
class CreateCharacters {
public:
    CharacterData data;
    QString usernameInput, Age, Gender, CharTrait, CharPhysique, History, Evolution, Like, Dislike,
        Passion, Strength, WeakPoint, Relation;

    void Start() { data = CharacterData(); }
    // Copies the fields into `data` and writes it to data root/name".xml"; the name must pass
    // the name validator.
    Result SaveData();
    // Reads data root/fileName into `data` and fills the fields back (all but the age).
    Result ImportData(const QString& fileName);
    static void LockInput(const QString& input);
};

} // namespace VEXO::Serialization
