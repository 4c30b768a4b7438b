/*
 * Pairs a quantity with an equipment definition, and turns the pair into text and back. The
 * constructor, Copy and decodeText each leave a definition in place, so the encoder and the kind
 * tests use it without a null check. The kind tests rest on the definition's genre, while the
 * cast-weapon test goes by position in the registry.
 */
#include "model/MetaEquipement.h"

#include "definitions/DefinitionText.h"
#include "definitions/ModelEquipement.h"
#include "definitions/ModelEquipementEnum.h"
#include "definitions/TextCutter.h"
#include "definitions/TextWriter.h"

MetaEquipement::MetaEquipement(int quantity, ModelEquipement* definition)
    : definition(definition ? definition : ModelEquipementEnum::GetFromId(-1)), quantity(quantity) {}

MetaEquipement::~MetaEquipement() = default;

void MetaEquipement::Copy(const MetaEquipement& other) {
    quantity = other.quantity;
    definition = ModelEquipementEnum::GetFromId(other.definition->id);
}

void MetaEquipement::Decode(const std::string& text) {
    decodeText(text);
}

void MetaEquipement::decodeText(std::string_view text) {
    TextCutter fields(text, SEPARATOR);
    // The cutter hands out fields in text order, so the quantity is read before the id: "3[M]42"
    // gives 3 pieces of definition 42.
    quantity = leadingInt(fields.nextOrEmpty());
    definition = ModelEquipementEnum::GetFromId(leadingInt(fields.nextOrEmpty()));
}

std::string MetaEquipement::Encode() const {
    std::string out;
    appendEncoded(out);
    return out;
}

void MetaEquipement::appendEncoded(std::string& out) const {
    // Counts the two integers and the separator written below; a field added to the record has to
    // be counted here too.
    TextWriter w(out, 2 * TextWriter::INT_ROOM + SEPARATOR.size());
    w.putInt(quantity);
    w.put(SEPARATOR);
    w.putInt(definition->id);
}

bool MetaEquipement::hasGenre(int genre) const {
    return definition->genre == genre;
}

bool MetaEquipement::is1Hand() const {
    return hasGenre(ModelEquipement::GENRE_1HAND);
}
bool MetaEquipement::is2Hand() const {
    return hasGenre(ModelEquipement::GENRE_2HAND);
}
bool MetaEquipement::isBow() const {
    return hasGenre(ModelEquipement::GENRE_BOW);
}
bool MetaEquipement::isMusket() const {
    return hasGenre(ModelEquipement::GENRE_MUSKET);
}
bool MetaEquipement::isPistol() const {
    return hasGenre(ModelEquipement::GENRE_PISTOL);
}
bool MetaEquipement::isSpear() const {
    return hasGenre(ModelEquipement::GENRE_SPEAR);
}
bool MetaEquipement::isStaff() const {
    return hasGenre(ModelEquipement::GENRE_STAFF);
}
bool MetaEquipement::isArtillery9Case() const {
    return hasGenre(ModelEquipement::GENRE_ARTILLERY_9CASE);
}
bool MetaEquipement::isArtillery6Case() const {
    return hasGenre(ModelEquipement::GENRE_ARTILLERY_6CASE);
}
bool MetaEquipement::isArtillery3Case() const {
    return hasGenre(ModelEquipement::GENRE_ARTILLERY_3CASE);
}
bool MetaEquipement::isArtillery() const {
    // At most one of the three holds, since a definition has a single genre.
    return isArtillery9Case() || isArtillery6Case() || isArtillery3Case();
}
bool MetaEquipement::isSpecial() const {
    return hasGenre(ModelEquipement::GENRE_SPECIAL);
}
bool MetaEquipement::isHorse() const {
    return hasGenre(ModelEquipement::GENRE_SPECIAL_HORSE);
}
bool MetaEquipement::isBoar() const {
    return hasGenre(ModelEquipement::GENRE_SPECIAL_BOAR);
}

bool MetaEquipement::IsAttackCastWeapon() const {
    // Moving entries in the registry changes which weapons pass, even if their genres stay the
    // same.
    return ModelEquipementEnum::IsInSlot(definition.get(), 111) ||
           ModelEquipementEnum::IsInSlot(definition.get(), 108) ||
           ModelEquipementEnum::IsInSlot(definition.get(), 107);
}
