/*
 * Turns the JSON of one figure into SkeletonData, replacing names of bones, slots and attachments
 * by indices and ending at the first wrong item with a message that says where it is. ReadFigure
 * runs the sections in a fixed order, since each looks up names stored by those before it: bones,
 * slots, attachments, skins, then animations, mix and ragdoll. Two things wait until all
 * attachments are known: filling in copies and checking what the slots show at setup. The reader's
 * members hold the state of a single figure, so both entry points start with a new reader.
 */
#include "engine/anim/FigureReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/RecordReader.h"
#include "engine/render/VectorArtReader.h"

namespace engine {
namespace {
using nlohmann::json;

// Positions, angles and key values: far beyond any figure's.
constexpr float kFar = 1e6f;
// Key and event times, seconds.
constexpr float kLongest = 3600.0f;

// The object field `name` of `r` as a reader, when it is given.
std::optional<RecordReader> ObjectIfAny(const RecordReader& r, const char* name) {
    if (!r.Has(name)) return std::nullopt;
    return r.Object(name);
}

// The keys of one timeline: a non-empty list of objects.
std::vector<RecordReader> Keys(const RecordReader& timelines, const char* kind) {
    std::vector<RecordReader> keys = timelines.Objects(kind);
    if (keys.empty()) timelines.Fail(kind, "must be a list of at least one key");
    return keys;
}
}  // namespace

std::shared_ptr<SkeletonData> FigureReader::ReadText(const std::string& text, const std::string& file,
                                                     const std::string& figureName) {
    FigureReader r;
    return RecordReader::ReadText(text, file,
                                  [&](const RecordReader& root) { return r.ReadFigure(root, figureName); });
}

// The same reading for JSON that is already parsed. Neither entry point fills in the figure's
// source text; FigureLibrary::Load does that after a successful read.
std::shared_ptr<SkeletonData> FigureReader::Read(const json& root, const std::string& file,
                                                 const std::string& figureName) {
    FigureReader r;
    return RecordReader::ReadNode(root, file,
                                  [&](const RecordReader& node) { return r.ReadFigure(node, figureName); });
}

std::shared_ptr<SkeletonData> FigureReader::ReadFigure(const RecordReader& root,
                                                       const std::string& figureName) {
    data = std::make_shared<SkeletonData>();
    data->name = figureName;
    root.OnlyKnown({"description", "pixelsPerUnit", "bones", "slots", "attachments", "skins", "animations",
                    "mix", "ragdoll"});
    // The result is dropped: the description does not become part of the figure.
    root.TextOr("description", "");
    // Must come before the attachments, because ReadAttachment passes this value on to art that
    // gives none of its own.
    pixelsPerUnit = root.FloatOr("pixelsPerUnit", 100.0f, 10.0f, 1000.0f);
    ReadBones(root);
    ReadSlots(root);
    // Skin -1 stands for the figure's own attachments, which go into baseAttachments instead of a
    // skin's table.
    if (auto set = ObjectIfAny(root, "attachments")) ReadAttachmentSet(*set, -1);
    if (root.Has("skins")) {
        ReadSkins(root);
    } else {
        // A figure that lists no skins still gets one, so skin index 0 exists in every figure read
        // here.
        data->skins.push_back({"default", {}, {}, {}});
    }
    // Runs only now because a copy may name an attachment that comes later in the file, and skins
    // may hold copies too.
    ResolveCopies();
    // Has to follow the skins: a slot may start with an attachment that only a skin provides.
    CheckSetupAttachments();
    if (auto animations = ObjectIfAny(root, "animations")) {
        // nlohmann::json keeps the keys of an object sorted, so the animations are stored in name
        // order, not in the order of the file.
        for (const auto& [name, value] : animations->Node().items()) {
            if (name.empty()) root.Fail("animations", "an animation needs a name");
            Animation anim;
            anim.name = name;
            ReadAnimation(animations->Object(name.c_str()), anim);
            data->animations.push_back(std::move(anim));
        }
    }
    // The pairs name animations, so this can only follow the loop above.
    if (auto mix = ObjectIfAny(root, "mix")) ReadMix(*mix);
    if (auto ragdoll = ObjectIfAny(root, "ragdoll")) ReadRagdoll(*ragdoll);
    return data;
}

// Reads the shape of the motion from this key to the next. A key without a curve, or with
// "linear", gets the default Curve, which is linear; any other text than "stepped" is refused.
Animation::Curve FigureReader::CurveValue(const RecordReader& key) const {
    Animation::Curve c;
    const json* curve = key.Find("curve");
    if (!curve) return c;
    const char* shapes = "must be \"linear\", \"stepped\" or [x1, y1, x2, y2]";
    if (curve->is_string()) {
        const std::string s = curve->get<std::string>();
        if (s == "linear") return c;
        if (s != "stepped") key.Fail("curve", shapes);
        c.kind = Animation::Curve::Kind::Stepped;
        return c;
    }
    if (!curve->is_array() || curve->size() != 4) key.Fail("curve", shapes);
    const std::string at = key.FieldPath("curve");
    c.kind = Animation::Curve::Kind::Bezier;
    // The x values are times and stay within 0 to 1, which keeps the curve from running backwards
    // in time, so each moment has one value. The y values may leave that range: [0.3, 0, 0.6, 1.5]
    // can swing past the next key's value before settling on it.
    c.c1x = RecordReader::AsFloat((*curve)[0], RecordReader::Index(at, 0), 0.0f, 1.0f);
    c.c1y = RecordReader::AsFloat((*curve)[1], RecordReader::Index(at, 1), -10.0f, 10.0f);
    c.c2x = RecordReader::AsFloat((*curve)[2], RecordReader::Index(at, 2), 0.0f, 1.0f);
    c.c2y = RecordReader::AsFloat((*curve)[3], RecordReader::Index(at, 3), -10.0f, 10.0f);
    return c;
}

float FigureReader::KeyTime(const RecordReader& key, float previous) const {
    const float t = key.Float("time", 0.0f, kLongest);
    if (t < previous) key.Fail("time", "must not be earlier than the key before it");
    return t;
}

// Gives the id of a name, adding the name when it is new. An id is the position in attachmentNames
// and is shared by all slots and skins: "hat" on two slots has one id, so it takes slot and id
// together to identify an attachment.
int FigureReader::AttachmentNameId(const std::string& name) {
    int id = data->FindAttachmentName(name);
    if (id >= 0) return id;
    data->attachmentNames.push_back(name);
    return static_cast<int>(data->attachmentNames.size()) - 1;
}

// Builds one tree: the first bone is the root and each later bone must name a parent listed before
// it. A parent's index is therefore lower than its children's, which the walk and the sort in
// ReadRagdoll rely on.
void FigureReader::ReadBones(const RecordReader& root) {
    const std::vector<RecordReader> bones = root.Objects("bones");
    if (bones.empty()) root.Fail("bones", "must be a list of at least one bone");
    for (size_t i = 0; i < bones.size(); ++i) {
        const RecordReader& b = bones[i];
        b.OnlyKnown({"name", "parent", "length", "x", "y", "rotation", "scaleX", "scaleY"});
        SkeletonData::Bone bone;
        bone.name = b.String("name");
        if (data->FindBone(bone.name) >= 0) b.Fail("name", "\"" + bone.name + "\" is given twice");
        if (b.Has("parent")) {
            if (i == 0) b.Fail("parent", "the first bone is the root and has no parent");
            const std::string parent = b.String("parent");
            // The bone itself is stored only at the end of the round, so naming itself or a later
            // bone finds nothing. This also rules out loops in the tree.
            bone.parent = data->FindBone(parent);
            if (bone.parent < 0) b.Fail("parent", "\"" + parent + "\" is no bone listed before this one");
        } else if (i > 0) {
            b.Fail("parent", "is missing (only the first bone is the root)");
        }
        bone.length = b.FloatOr("length", 0.0f, 0.0f, 100.0f);
        bone.setup.x = b.FloatOr("x", 0.0f, -kFar, kFar);
        bone.setup.y = b.FloatOr("y", 0.0f, -kFar, kFar);
        bone.setup.rotation = b.FloatOr("rotation", 0.0f, -kFar, kFar);
        bone.setup.scaleX = b.FloatOr("scaleX", 1.0f, -100.0f, 100.0f);
        bone.setup.scaleY = b.FloatOr("scaleY", 1.0f, -100.0f, 100.0f);
        // Negative scales pass and mirror the bone. Only 0 is refused, because animation scales
        // are factors of this one: 0 × 5 is still 0.
        if (bone.setup.scaleX == 0.0f || bone.setup.scaleY == 0.0f)
            b.FailHere("a scale of 0 hides the bone for good");
        data->bones.push_back(std::move(bone));
    }
}

// Reads the slots in file order. The attachments are not read yet, so the one a slot starts with
// only gets an id here; CheckSetupAttachments later finds out whether it exists.
void FigureReader::ReadSlots(const RecordReader& root) {
    for (const RecordReader& s : root.Objects("slots")) {
        s.OnlyKnown({"name", "bone", "attachment", "color"});
        SkeletonData::Slot slot;
        slot.name = s.String("name");
        if (data->FindSlot(slot.name) >= 0) s.Fail("name", "\"" + slot.name + "\" is given twice");
        const std::string bone = s.String("bone");
        slot.bone = data->FindBone(bone);
        if (slot.bone < 0) s.Fail("bone", "\"" + bone + "\" is no bone of this figure");
        // A missing attachment and an explicit null mean the same: the slot keeps its default
        // setupAttachment.
        if (const json* a = s.Find("attachment"); a && !a->is_null()) {
            const std::string name = s.String("attachment");
            slot.setupAttachment = AttachmentNameId(name);
            setupNames.push_back({s.FieldPath("attachment"), name});
        } else {
            // Empty slots need an entry too: setupNames is indexed by slot number, and skipping
            // one would pair later slots with the wrong path in error messages.
            setupNames.push_back({"", ""});
        }
        slot.color = s.ColorOr("color", slot.color);
        data->slots.push_back(std::move(slot));
    }
}

// Serves the figure's own set (skin -1) and the set of a skin. In the second case the skin must
// already be in data->skins, because ReadAttachment looks it up there by index.
void FigureReader::ReadAttachmentSet(const RecordReader& set, int skin) {
    // slot name → attachment name → attachment
    for (const auto& [slotName, attachments] : set.Node().items()) {
        const int slot = data->FindSlot(slotName);
        if (slot < 0) set.Fail(slotName, "\"" + slotName + "\" is no slot of this figure");
        const RecordReader slotSet = set.Object(slotName.c_str());
        for (const auto& [name, value] : attachments.items()) {
            if (name.empty()) slotSet.FailHere("an attachment needs a name");
            ReadAttachment(slotSet.Object(name.c_str()), slot, name, skin);
        }
    }
}

// Stores one attachment and enters its index in the table of its skin or of the figure. Placement
// is read for every attachment; the picture comes from exactly one of three sources, and for two
// of them it is completed later.
void FigureReader::ReadAttachment(const RecordReader& node, int slot, const std::string& name, int skin) {
    node.OnlyKnown({"x", "y", "rotation", "scale", "art", "sprite", "same"});
    SkeletonData::Attachment a;
    a.name = name;
    a.nameId = AttachmentNameId(name);
    a.slot = slot;
    a.skin = skin;
    const std::string slotName = data->slots[static_cast<size_t>(slot)].name;
    // For example "head/skull" for the figure's own attachment and "green:head/skull" for that of
    // the skin "green". FigureLibrary::AttachmentSprite names pictures by this key, so the two do
    // not collide.
    a.key = (skin >= 0 ? data->skins[static_cast<size_t>(skin)].name + ":" : std::string()) + slotName + "/" +
            name;
    a.position = {node.FloatOr("x", 0.0f, -kFar, kFar), node.FloatOr("y", 0.0f, -kFar, kFar)};
    a.rotation = node.FloatOr("rotation", 0.0f, -kFar, kFar);
    a.scale = node.Vec2Or("scale", a.scale, kFar);
    const int given = static_cast<int>(node.Has("art")) + static_cast<int>(node.Has("sprite")) +
                      static_cast<int>(node.Has("same"));
    if (given != 1)
        node.FailHere("give exactly one of \"art\" (shapes), \"sprite\" (a content/art name) or \"same\"");
    if (node.Has("art")) {
        // Works on a copy, so the figure's scale can be added without touching the JSON that was
        // passed in. A scale given in the art itself wins.
        json art = node.Field("art");
        if (art.is_object() && !art.contains("pixelsPerUnit")) art["pixelsPerUnit"] = pixelsPerUnit;
        a.art = VectorArtReader::ReadArt(RecordReader(art, node.FieldPath("art")));
        if (!a.art.image.empty())
            node.Fail("art.image", "figure art is drawn with shapes; name a sprite instead");
        a.size = a.art.size;
        a.pivot = a.art.pivot;
    } else if (node.Has("sprite")) {
        // Only the name is known here; FigureLibrary::ResolveSprites fills in size and pivot from
        // the sprite.
        a.sprite = node.String("sprite");
    } else {
        // The current size is the index this attachment gets when it is pushed at the end of the
        // method. Nothing may be added to data->attachments in between, or ResolveCopies would
        // fill in the wrong one.
        copies.push_back({data->attachments.size(), node.String("same"), node.FieldPath("same")});
    }
    const std::pair<int, int> key{slot, a.nameId};
    // The same slot and name may appear in the figure's table and again in those of several skins;
    // it must be unique only within one table.
    auto& table = skin >= 0 ? data->skins[static_cast<size_t>(skin)].attachments : data->baseAttachments;
    if (table.contains(key)) node.FailHere("is given twice");
    table[key] = static_cast<int>(data->attachments.size());
    data->attachments.push_back(std::move(a));
}

void FigureReader::ResolveCopies() {
    // "same": "slot/name" shares the picture of one of the figure's own attachments (its placement is its
    // own).
    for (const Copy& c : copies) {
        // Splits at the first slash: "arm/left/hand" means slot "arm" and attachment "left/hand".
        // Without a slash, or with an unknown slot, both numbers become -1, a pair the table does
        // not hold, so the search below fails with the message.
        const size_t slash = c.source.find('/');
        const int slot = slash == std::string::npos ? -1 : data->FindSlot(c.source.substr(0, slash));
        const int nameId = slot < 0 ? -1 : data->FindAttachmentName(c.source.substr(slash + 1));
        auto it = data->baseAttachments.find({slot, nameId});
        if (it == data->baseAttachments.end())
            RecordReader::FailAt(c.item,
                                 "\"" + c.source + "\" is no \"slot/name\" of the figure's own attachments");
        const SkeletonData::Attachment& src = data->attachments[static_cast<size_t>(it->second)];
        if (src.art.shapes.empty() && src.sprite.empty())
            RecordReader::FailAt(c.item, "\"" + c.source + "\" is itself a copy");
        // Copies are remembered by index, not by pointer, because data->attachments may move in
        // memory as it grows.
        SkeletonData::Attachment& dst = data->attachments[c.attachment];
        dst.art = src.art;
        dst.sprite = src.sprite;
        dst.size = src.size;
        dst.pivot = src.pivot;
    }
}

void FigureReader::ReadSkins(const RecordReader& root) {
    const std::vector<RecordReader> skins = root.Objects("skins");
    if (skins.empty())
        root.Fail("skins", "must be a list of at least one skin, in the order the game numbers them");
    // A skin's number is its position in this list, so reordering the list changes which skin a
    // number selects.
    for (size_t i = 0; i < skins.size(); ++i) {
        const RecordReader& s = skins[i];
        s.OnlyKnown({"name", "attachments", "recolor", "colors"});
        SkeletonData::Skin skin;
        skin.name = s.String("name");
        if (data->FindSkin(skin.name) >= 0) s.Fail("name", "\"" + skin.name + "\" is given twice");
        if (auto recolor = ObjectIfAny(s, "recolor")) {
            // "#from" → "#to"
            for (const auto& [from, to] : recolor->Node().items()) {
                const std::string at = recolor->FieldPath(from);
                SkeletonData::Recolor r;
                // The colour to replace is the key itself, so it is parsed from the field name;
                // only the new colour is a normal value.
                if (!RecordReader::ParseColor(from, r.from))
                    RecordReader::FailAt(at, "the key must be a colour \"#rrggbb\"");
                r.to = RecordReader::AsColor(to, at);
                skin.recolors.push_back(r);
            }
        }
        if (auto colors = ObjectIfAny(s, "colors")) {
            // slot name → tint colour
            for (const auto& [slotName, color] : colors->Node().items()) {
                const int slot = data->FindSlot(slotName);
                if (slot < 0) colors->Fail(slotName, "\"" + slotName + "\" is no slot of this figure");
                // Tints are kept by slot index; slots the skin does not mention have no entry.
                skin.slotColors[slot] = RecordReader::AsColor(color, colors->FieldPath(slotName));
            }
        }
        // The skin is stored before its attachments are read, since ReadAttachment takes its name
        // and table from data->skins. Each round adds exactly one skin, so i is its index there.
        data->skins.push_back(std::move(skin));
        if (auto set = ObjectIfAny(s, "attachments")) ReadAttachmentSet(*set, static_cast<int>(i));
    }
}

// True when the figure itself or at least one skin has the attachment on this slot. A name that
// only some skins provide is therefore accepted.
bool FigureReader::SlotHasAttachment(int slot, int nameId) const {
    if (data->baseAttachments.contains({slot, nameId})) return true;
    return std::any_of(data->skins.begin(), data->skins.end(), [&](const SkeletonData::Skin& s) {
        return s.attachments.contains({slot, nameId});
    });
}

void FigureReader::CheckSetupAttachments() {
    for (size_t i = 0; i < data->slots.size(); ++i) {
        // An id of -1 means the slot starts empty, which needs no check.
        const int id = data->slots[i].setupAttachment;
        if (id >= 0 && !SlotHasAttachment(static_cast<int>(i), id)) {
            RecordReader::FailAt(setupNames[i].first, "\"" + setupNames[i].second +
                                                          "\" is no attachment of this slot in any skin");
        }
    }
}

// Reads the keys of bones and slots and the events. Each timeline checks its own time order,
// starting again from 0, while `last` collects the latest time over all of them for the duration.
void FigureReader::ReadAnimation(const RecordReader& node, Animation& out) {
    node.OnlyKnown({"duration", "bones", "slots", "events"});
    float last = 0.0f;  // the latest key or event time
    if (auto bones = ObjectIfAny(node, "bones")) {
        // bone name → timelines
        for (const auto& [boneName, value] : bones->Node().items()) {
            Animation::BoneTimeline tl;
            tl.bone = data->FindBone(boneName);
            if (tl.bone < 0) bones->Fail(boneName, "\"" + boneName + "\" is no bone of this figure");
            const RecordReader b = bones->Object(boneName.c_str());
            b.OnlyKnown({"rotate", "translate", "scale"});
            if (b.Has("rotate")) {
                float prev = 0.0f;
                for (const RecordReader& k : Keys(b, "rotate")) {
                    k.OnlyKnown({"time", "value", "curve"});
                    Animation::FloatKey key;
                    // KeyTime checks against the previous key, and its result becomes the previous
                    // one for the next round.
                    key.time = prev = KeyTime(k, prev);
                    key.value = k.FloatOr("value", 0.0f, -kFar, kFar);
                    key.curve = CurveValue(k);
                    tl.rotate.push_back(key);
                }
                // Keys are in time order, so prev now holds the time of the timeline's last key.
                last = std::max(last, prev);
            }
            for (const char* kind : {"translate", "scale"}) {
                if (!b.Has(kind)) continue;
                const bool isScale = std::string(kind) == "scale";
                // A coordinate that is not given leaves the setup pose as it is, which is 1 for a
                // factor and 0 for an offset. A scale key with only y = 2 becomes (1, 2), not (0,
                // 2).
                const float fallback = isScale ? 1.0f : 0.0f;
                float prev = 0.0f;
                for (const RecordReader& k : Keys(b, kind)) {
                    k.OnlyKnown({"time", "x", "y", "curve"});
                    Animation::Vec2Key key;
                    key.time = prev = KeyTime(k, prev);
                    key.value = {k.FloatOr("x", fallback, -kFar, kFar),
                                 k.FloatOr("y", fallback, -kFar, kFar)};
                    key.curve = CurveValue(k);
                    (isScale ? tl.scale : tl.translate).push_back(key);
                }
                last = std::max(last, prev);
            }
            out.bones.push_back(std::move(tl));
        }
    }
    if (auto slots = ObjectIfAny(node, "slots")) {
        // slot name → timelines
        for (const auto& [slotName, value] : slots->Node().items()) {
            Animation::SlotTimeline tl;
            tl.slot = data->FindSlot(slotName);
            if (tl.slot < 0) slots->Fail(slotName, "\"" + slotName + "\" is no slot of this figure");
            const RecordReader s = slots->Object(slotName.c_str());
            s.OnlyKnown({"attachment", "color"});
            if (s.Has("attachment")) {
                float prev = 0.0f;
                for (const RecordReader& k : Keys(s, "attachment")) {
                    k.OnlyKnown({"time", "name"});
                    Animation::AttachmentKey key;
                    key.time = prev = KeyTime(k, prev);
                    // A null name leaves nameId at -1, which hides the slot from this key on.
                    if (!k.Field("name").is_null()) {
                        const std::string name = k.String("name");
                        // Only looks the name up, unlike AttachmentNameId, so a misspelt name is
                        // reported instead of being added to the list.
                        key.nameId = data->FindAttachmentName(name);
                        if (key.nameId < 0 || !SlotHasAttachment(tl.slot, key.nameId))
                            k.Fail("name", "\"" + name + "\" is no attachment of this slot in any skin");
                    }
                    tl.attachment.push_back(key);
                }
                last = std::max(last, prev);
            }
            if (s.Has("color")) {
                float prev = 0.0f;
                for (const RecordReader& k : Keys(s, "color")) {
                    k.OnlyKnown({"time", "color", "curve"});
                    Animation::ColorKey key;
                    key.time = prev = KeyTime(k, prev);
                    key.color = k.Color("color");
                    key.curve = CurveValue(k);
                    tl.color.push_back(key);
                }
                last = std::max(last, prev);
            }
            out.slots.push_back(std::move(tl));
        }
    }
    if (node.Has("events")) {
        float prev = 0.0f;
        for (const RecordReader& e : node.Objects("events")) {
            e.OnlyKnown({"time", "name", "int", "float", "string"});
            AnimationEvent ev;
            // The order matters to Animation::ForEachEvent, which stops at the first event later
            // than the time it looks for.
            ev.time = prev = KeyTime(e, prev);
            ev.name = e.String("name");
            // The limits are those of int itself, so the payload may be any value that fits.
            ev.intValue = e.IntOr("int", ev.intValue, std::numeric_limits<int>::lowest(),
                                  std::numeric_limits<int>::max());
            ev.floatValue = e.FloatOr("float", 0.0f, -kFar, kFar);
            ev.stringValue = e.TextOr("string", ev.stringValue);
            out.events.push_back(std::move(ev));
        }
        last = std::max(last, prev);
    }
    // Without a given duration the animation ends at its last key or event. With keys up to 0.8 s
    // and an event at 1.2 s it lasts 1.2 s.
    out.duration = last;
    if (node.Has("duration")) {
        // A given duration may be longer, which leaves time after the last key, but not shorter:
        // with the last key at 0.8 s, 1.0 is accepted and 0.5 refused.
        out.duration = node.Float("duration", 0.0f, kLongest);
        if (out.duration < last) node.Fail("duration", "is shorter than its last key or event");
    }
}

void FigureReader::ReadMix(const RecordReader& mix) {
    mix.OnlyKnown({"default", "pairs"});
    // Without a default the value is 0.
    data->defaultMix = mix.FloatOr("default", 0.0f, 0.0f, 60.0f);
    if (!mix.Has("pairs")) return;
    for (const RecordReader& p : mix.Objects("pairs")) {
        p.OnlyKnown({"from", "to", "duration"});
        const std::string from = p.String("from");
        const std::string to = p.String("to");
        if (!data->FindAnimation(from)) p.Fail("from", "\"" + from + "\" is no animation of this figure");
        if (!data->FindAnimation(to)) p.Fail("to", "\"" + to + "\" is no animation of this figure");
        // A pair counts in one direction only; "walk" to "run" says nothing about "run" to "walk".
        // If a pair is listed twice, the later duration replaces the earlier.
        data->mixes[{from, to}] = p.Float("duration", 0.0f, 60.0f);
    }
}

// Reads the physics pieces of the figure. Layer, root and bones must be given, while damping and
// friction keep the defaults of SkeletonData::Ragdoll. The root bone needs a piece, and every
// other piece must belong to a bone below it.
void FigureReader::ReadRagdoll(const RecordReader& node) {
    node.OnlyKnown({"layer", "root", "bones", "linearDamping", "angularDamping", "friction"});
    SkeletonData::Ragdoll& r = data->ragdoll;
    r.layer = node.Int("layer", 0, 31);
    r.linearDamping = node.FloatOr("linearDamping", r.linearDamping, 0.0f, 100.0f);
    r.angularDamping = node.FloatOr("angularDamping", r.angularDamping, 0.0f, 100.0f);
    r.friction = node.FloatOr("friction", r.friction, 0.0f, 10.0f);
    const std::string root = node.String("root");
    r.root = data->FindBone(root);
    if (r.root < 0) node.Fail("root", "\"" + root + "\" is no bone of this figure");
    // bone name → piece
    const RecordReader bones = node.Object("bones");
    if (bones.Node().empty()) node.Fail("bones", "must give a piece for the root bone \"" + root + "\"");
    if (!bones.Has(root.c_str())) node.Fail("bones", "must give a piece for the root bone \"" + root + "\"");
    for (const auto& [boneName, value] : bones.Node().items()) {
        SkeletonData::RagdollBone piece;
        piece.bone = data->FindBone(boneName);
        if (piece.bone < 0) bones.Fail(boneName, "\"" + boneName + "\" is no bone of this figure");
        bool underRoot = false;
        // Walks from the bone up through its parents, the bone itself included, so the root counts
        // as lying under itself. With hip, chest and head in a chain and chest as root, head
        // passes by way of chest, while hip meets only itself and is refused.
        for (int p = piece.bone; p >= 0; p = data->bones[static_cast<size_t>(p)].parent)
            underRoot |= p == r.root;
        if (!underRoot) bones.Fail(boneName, "lies outside the root bone \"" + root + "\"");
        const RecordReader b = bones.Object(boneName.c_str());
        b.OnlyKnown({"shape", "thickness", "limits", "density"});
        if (b.Has("shape")) {
            const std::string shape = b.String("shape");
            // "capsule" needs no assignment: it leaves the shape at the default of RagdollBone.
            if (shape == "box") {
                piece.shape = SkeletonData::RagdollBone::Shape::Box;
            } else if (shape != "capsule") {
                b.Fail("shape", "must be \"capsule\" or \"box\"");
            }
        }
        piece.thickness = b.FloatOr("thickness", 0.0f, 0.0f, 100.0f);
        // The lower bound keeps the density above 0.
        piece.density = b.FloatOr("density", 1.0f, 0.001f, 10000.0f);
        if (b.Has("limits")) {
            const Vec2 lim = b.Vec2("limits", kFar);
            // Equal limits pass: [-30, 45] and [0, 0] are accepted, [45, -30] is refused.
            if (lim.x > lim.y || lim.x < -180.0f || lim.y > 180.0f)
                b.Fail("limits", "must be [lower, upper] degrees within -180 to 180, lower first");
            piece.lowerLimit = lim.x;
            piece.upperLimit = lim.y;
        }
        r.bones.push_back(piece);
    }
    // The loop above delivers the pieces in order of bone name. Sorting by bone index puts each
    // piece after those of the bones above it, because ReadBones gives parents the lower index.
    std::sort(r.bones.begin(), r.bones.end(), [](const auto& a, const auto& b) { return a.bone < b.bone; });
}

}  // namespace engine
