#include "engine/anim/FigureReader.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/render/ArtError.h"
#include "engine/render/VectorArtReader.h"

namespace engine {
namespace {
using nlohmann::json;

std::string Join(const std::string& item, const std::string& key) {
    return item.empty() ? key : item + "." + key;
}
std::string Index(const std::string& item, size_t i) { return item + "[" + std::to_string(i) + "]"; }
std::string List(std::initializer_list<const char*> names) {
    std::string out;
    for (const char* n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}
}  // namespace

std::shared_ptr<SkeletonData> FigureReader::ReadText(const std::string& text, const std::string& file,
                                                     const std::string& figureName) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw FigureError(file, "(file)", std::string("is not valid JSON: ") + e.what());
    }
    return Read(root, file, figureName);
}

std::shared_ptr<SkeletonData> FigureReader::Read(const json& root, const std::string& file,
                                                 const std::string& figureName) {
    FigureReader r(file);
    r.data = std::make_shared<SkeletonData>();
    r.data->name = figureName;
    r.CheckKeys(root, "",
                {"description", "pixelsPerUnit", "bones", "slots", "attachments", "skins", "animations",
                 "mix", "ragdoll"});
    if (root.contains("description") && !root["description"].is_string())
        r.Fail("description", "must be a text");
    r.pixelsPerUnit = r.OptionalNumber(root, "pixelsPerUnit", "", 100.0f, 10.0f, 1000.0f);
    r.ReadBones(r.Required(root, "bones", ""));
    r.ReadSlots(r.Required(root, "slots", ""));
    if (auto it = root.find("attachments"); it != root.end()) r.ReadAttachmentSet(*it, "attachments", -1);
    if (auto it = root.find("skins"); it != root.end()) {
        r.ReadSkins(*it);
    } else {
        r.data->skins.push_back({"default", {}, {}, {}});
    }
    r.ResolveCopies();
    r.CheckSetupAttachments();
    if (auto it = root.find("animations"); it != root.end()) {
        if (!it->is_object()) r.Fail("animations", "must be an object of animations by name");
        for (auto a = it->begin(); a != it->end(); ++a) {
            if (a.key().empty()) r.Fail("animations", "an animation needs a name");
            Animation anim;
            anim.name = a.key();
            r.ReadAnimation(a.value(), Join("animations", a.key()), anim);
            r.data->animations.push_back(std::move(anim));
        }
    }
    if (auto it = root.find("mix"); it != root.end()) r.ReadMix(*it);
    if (auto it = root.find("ragdoll"); it != root.end()) r.ReadRagdoll(*it);
    return r.data;
}

void FigureReader::Fail(const std::string& item, const std::string& problem) const {
    throw FigureError(file, item.empty() ? "(top)" : item, problem);
}

void FigureReader::CheckKeys(const json& node, const std::string& item,
                             std::initializer_list<const char*> allowed) const {
    if (!node.is_object()) Fail(item, "must be an object");
    for (auto it = node.begin(); it != node.end(); ++it) {
        const bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
        if (!known) Fail(Join(item, it.key()), "unknown item (known here: " + List(allowed) + ")");
    }
}

const json& FigureReader::Required(const json& node, const char* key, const std::string& item) const {
    auto it = node.find(key);
    if (it == node.end()) Fail(Join(item, key), "is missing");
    return *it;
}

float FigureReader::Number(const json& value, const std::string& item, float min, float max) const {
    if (!value.is_number()) Fail(item, "must be a number");
    const double v = value.get<double>();
    if (!std::isfinite(v) || v < min || v > max) {
        Fail(item, "must be between " + json(min).dump() + " and " + json(max).dump() + " (is " +
                       value.dump() + ")");
    }
    return static_cast<float>(v);
}

float FigureReader::OptionalNumber(const json& node, const char* key, const std::string& item, float fallback,
                                   float min, float max) const {
    auto it = node.find(key);
    return it == node.end() ? fallback : Number(*it, Join(item, key), min, max);
}

std::string FigureReader::Name(const json& value, const std::string& item) const {
    if (!value.is_string() || value.get<std::string>().empty()) Fail(item, "must be a non-empty name");
    return value.get<std::string>();
}

Color FigureReader::ColorValue(const json& value, const std::string& item) const {
    Color c;
    if (!value.is_string() || !VectorArtReader::ParseColor(value.get<std::string>(), c)) {
        Fail(item, "must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
    }
    return c;
}

Vec2 FigureReader::Pair(const json& value, const std::string& item) const {
    if (!value.is_array() || value.size() != 2) Fail(item, "must be [x, y]");
    return {Number(value[0], Index(item, 0), -1e6f, 1e6f), Number(value[1], Index(item, 1), -1e6f, 1e6f)};
}

Animation::Curve FigureReader::CurveValue(const json& node, const std::string& item) const {
    Animation::Curve c;
    auto it = node.find("curve");
    if (it == node.end()) return c;
    const std::string at = Join(item, "curve");
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        if (s == "linear") return c;
        if (s == "stepped") {
            c.kind = Animation::Curve::Kind::Stepped;
            return c;
        }
        Fail(at, "must be \"linear\", \"stepped\" or [x1, y1, x2, y2]");
    }
    if (!it->is_array() || it->size() != 4) Fail(at, "must be \"linear\", \"stepped\" or [x1, y1, x2, y2]");
    c.kind = Animation::Curve::Kind::Bezier;
    c.c1x = Number((*it)[0], Index(at, 0), 0.0f, 1.0f);
    c.c1y = Number((*it)[1], Index(at, 1), -10.0f, 10.0f);
    c.c2x = Number((*it)[2], Index(at, 2), 0.0f, 1.0f);
    c.c2y = Number((*it)[3], Index(at, 3), -10.0f, 10.0f);
    return c;
}

float FigureReader::KeyTime(const json& key, const std::string& item, float previous) const {
    const float t = Number(Required(key, "time", item), Join(item, "time"), 0.0f, 3600.0f);
    if (t < previous) Fail(Join(item, "time"), "must not be earlier than the key before it");
    return t;
}

int FigureReader::AttachmentNameId(const std::string& name) {
    int id = data->FindAttachmentName(name);
    if (id >= 0) return id;
    data->attachmentNames.push_back(name);
    return static_cast<int>(data->attachmentNames.size()) - 1;
}

void FigureReader::ReadBones(const json& node) {
    if (!node.is_array() || node.empty()) Fail("bones", "must be a list of at least one bone");
    for (size_t i = 0; i < node.size(); ++i) {
        const std::string item = Index("bones", i);
        const json& b = node[i];
        CheckKeys(b, item, {"name", "parent", "length", "x", "y", "rotation", "scaleX", "scaleY"});
        SkeletonData::Bone bone;
        bone.name = Name(Required(b, "name", item), Join(item, "name"));
        if (data->FindBone(bone.name) >= 0) Fail(Join(item, "name"), "\"" + bone.name + "\" is given twice");
        if (auto it = b.find("parent"); it != b.end()) {
            if (i == 0) Fail(Join(item, "parent"), "the first bone is the root and has no parent");
            const std::string parent = Name(*it, Join(item, "parent"));
            bone.parent = data->FindBone(parent);
            if (bone.parent < 0)
                Fail(Join(item, "parent"), "\"" + parent + "\" is no bone listed before this one");
        } else if (i > 0) {
            Fail(Join(item, "parent"), "is missing (only the first bone is the root)");
        }
        bone.length = OptionalNumber(b, "length", item, 0.0f, 0.0f, 100.0f);
        bone.setup.x = OptionalNumber(b, "x", item, 0.0f);
        bone.setup.y = OptionalNumber(b, "y", item, 0.0f);
        bone.setup.rotation = OptionalNumber(b, "rotation", item, 0.0f);
        bone.setup.scaleX = OptionalNumber(b, "scaleX", item, 1.0f, -100.0f, 100.0f);
        bone.setup.scaleY = OptionalNumber(b, "scaleY", item, 1.0f, -100.0f, 100.0f);
        if (bone.setup.scaleX == 0.0f || bone.setup.scaleY == 0.0f)
            Fail(item, "a scale of 0 hides the bone for good");
        data->bones.push_back(std::move(bone));
    }
}

void FigureReader::ReadSlots(const json& node) {
    if (!node.is_array()) Fail("slots", "must be a list of slots in drawing order (first drawn first)");
    for (size_t i = 0; i < node.size(); ++i) {
        const std::string item = Index("slots", i);
        const json& s = node[i];
        CheckKeys(s, item, {"name", "bone", "attachment", "color"});
        SkeletonData::Slot slot;
        slot.name = Name(Required(s, "name", item), Join(item, "name"));
        if (data->FindSlot(slot.name) >= 0) Fail(Join(item, "name"), "\"" + slot.name + "\" is given twice");
        const std::string bone = Name(Required(s, "bone", item), Join(item, "bone"));
        slot.bone = data->FindBone(bone);
        if (slot.bone < 0) Fail(Join(item, "bone"), "\"" + bone + "\" is no bone of this figure");
        if (auto it = s.find("attachment"); it != s.end() && !it->is_null()) {
            const std::string name = Name(*it, Join(item, "attachment"));
            slot.setupAttachment = AttachmentNameId(name);
            setupNames.push_back({Join(item, "attachment"), name});
        } else {
            setupNames.push_back({"", ""});
        }
        if (auto it = s.find("color"); it != s.end()) slot.color = ColorValue(*it, Join(item, "color"));
        data->slots.push_back(std::move(slot));
    }
}

void FigureReader::ReadAttachmentSet(const json& node, const std::string& item, int skin) {
    if (!node.is_object()) Fail(item, "must be an object: slot name → attachment name → attachment");
    for (auto s = node.begin(); s != node.end(); ++s) {
        const std::string slotItem = Join(item, s.key());
        const int slot = data->FindSlot(s.key());
        if (slot < 0) Fail(slotItem, "\"" + s.key() + "\" is no slot of this figure");
        if (!s.value().is_object()) Fail(slotItem, "must be an object: attachment name → attachment");
        for (auto a = s.value().begin(); a != s.value().end(); ++a) {
            if (a.key().empty()) Fail(slotItem, "an attachment needs a name");
            ReadAttachment(a.value(), Join(slotItem, a.key()), slot, a.key(), skin);
        }
    }
}

void FigureReader::ReadAttachment(const json& node, const std::string& item, int slot,
                                  const std::string& name, int skin) {
    CheckKeys(node, item, {"x", "y", "rotation", "scale", "art", "sprite", "same"});
    SkeletonData::Attachment a;
    a.name = name;
    a.nameId = AttachmentNameId(name);
    a.slot = slot;
    a.skin = skin;
    const std::string slotName = data->slots[static_cast<size_t>(slot)].name;
    a.key = (skin >= 0 ? data->skins[static_cast<size_t>(skin)].name + ":" : std::string()) + slotName + "/" +
            name;
    a.position = {OptionalNumber(node, "x", item, 0.0f), OptionalNumber(node, "y", item, 0.0f)};
    a.rotation = OptionalNumber(node, "rotation", item, 0.0f);
    if (auto it = node.find("scale"); it != node.end()) a.scale = Pair(*it, Join(item, "scale"));
    const int given = static_cast<int>(node.contains("art")) + static_cast<int>(node.contains("sprite")) +
                      static_cast<int>(node.contains("same"));
    if (given != 1)
        Fail(item, "give exactly one of \"art\" (shapes), \"sprite\" (a content/art name) or \"same\"");
    if (auto it = node.find("art"); it != node.end()) {
        json art = *it;
        if (art.is_object() && !art.contains("pixelsPerUnit")) art["pixelsPerUnit"] = pixelsPerUnit;
        try {
            a.art = VectorArtReader::Read(art, file);
        } catch (const ArtError& e) {
            Fail(Join(Join(item, "art"), e.field()), e.problem());
        }
        if (!a.art.image.empty())
            Fail(Join(item, "art.image"), "figure art is drawn with shapes; name a sprite instead");
        a.size = a.art.size;
        a.pivot = a.art.pivot;
    } else if (auto sp = node.find("sprite"); sp != node.end()) {
        a.sprite = Name(*sp, Join(item, "sprite"));
    } else {
        copies.push_back(
            {data->attachments.size(), Name(node["same"], Join(item, "same")), Join(item, "same")});
    }
    const std::pair<int, int> key{slot, a.nameId};
    auto& table = skin >= 0 ? data->skins[static_cast<size_t>(skin)].attachments : data->baseAttachments;
    if (table.contains(key)) Fail(item, "is given twice");
    table[key] = static_cast<int>(data->attachments.size());
    data->attachments.push_back(std::move(a));
}

void FigureReader::ResolveCopies() {
    // "same": "slot/name" shares the picture of one of the figure's own attachments (its placement is its
    // own).
    for (const Copy& c : copies) {
        const size_t slash = c.source.find('/');
        const int slot = slash == std::string::npos ? -1 : data->FindSlot(c.source.substr(0, slash));
        const int nameId = slot < 0 ? -1 : data->FindAttachmentName(c.source.substr(slash + 1));
        auto it = data->baseAttachments.find({slot, nameId});
        if (it == data->baseAttachments.end()) {
            Fail(c.item, "\"" + c.source + "\" is no \"slot/name\" of the figure's own attachments");
        }
        const SkeletonData::Attachment& src = data->attachments[static_cast<size_t>(it->second)];
        if (src.art.shapes.empty() && src.sprite.empty())
            Fail(c.item, "\"" + c.source + "\" is itself a copy");
        SkeletonData::Attachment& dst = data->attachments[c.attachment];
        dst.art = src.art;
        dst.sprite = src.sprite;
        dst.size = src.size;
        dst.pivot = src.pivot;
    }
}

void FigureReader::ReadSkins(const json& node) {
    if (!node.is_array() || node.empty()) {
        Fail("skins", "must be a list of at least one skin, in the order the game numbers them");
    }
    for (size_t i = 0; i < node.size(); ++i) {
        const std::string item = Index("skins", i);
        const json& s = node[i];
        CheckKeys(s, item, {"name", "attachments", "recolor", "colors"});
        SkeletonData::Skin skin;
        skin.name = Name(Required(s, "name", item), Join(item, "name"));
        if (data->FindSkin(skin.name) >= 0) Fail(Join(item, "name"), "\"" + skin.name + "\" is given twice");
        if (auto it = s.find("recolor"); it != s.end()) {
            if (!it->is_object()) Fail(Join(item, "recolor"), "must be an object: \"#from\" → \"#to\"");
            for (auto c = it->begin(); c != it->end(); ++c) {
                const std::string at = Join(Join(item, "recolor"), c.key());
                SkeletonData::Recolor r;
                if (!VectorArtReader::ParseColor(c.key(), r.from))
                    Fail(at, "the key must be a colour \"#rrggbb\"");
                r.to = ColorValue(c.value(), at);
                skin.recolors.push_back(r);
            }
        }
        if (auto it = s.find("colors"); it != s.end()) {
            if (!it->is_object()) Fail(Join(item, "colors"), "must be an object: slot name → tint colour");
            for (auto c = it->begin(); c != it->end(); ++c) {
                const std::string at = Join(Join(item, "colors"), c.key());
                const int slot = data->FindSlot(c.key());
                if (slot < 0) Fail(at, "\"" + c.key() + "\" is no slot of this figure");
                skin.slotColors[slot] = ColorValue(c.value(), at);
            }
        }
        data->skins.push_back(std::move(skin));
        if (auto it = s.find("attachments"); it != s.end()) {
            ReadAttachmentSet(*it, Join(item, "attachments"), static_cast<int>(i));
        }
    }
}

bool FigureReader::SlotHasAttachment(int slot, int nameId) const {
    if (data->baseAttachments.contains({slot, nameId})) return true;
    return std::any_of(data->skins.begin(), data->skins.end(), [&](const SkeletonData::Skin& s) {
        return s.attachments.contains({slot, nameId});
    });
}

void FigureReader::CheckSetupAttachments() {
    for (size_t i = 0; i < data->slots.size(); ++i) {
        const int id = data->slots[i].setupAttachment;
        if (id >= 0 && !SlotHasAttachment(static_cast<int>(i), id)) {
            Fail(setupNames[i].first,
                 "\"" + setupNames[i].second + "\" is no attachment of this slot in any skin");
        }
    }
}

void FigureReader::ReadAnimation(const json& node, const std::string& item, Animation& out) {
    CheckKeys(node, item, {"duration", "bones", "slots", "events"});
    float last = 0.0f;  // the latest key or event time
    if (auto it = node.find("bones"); it != node.end()) {
        const std::string bonesItem = Join(item, "bones");
        if (!it->is_object()) Fail(bonesItem, "must be an object: bone name → timelines");
        for (auto b = it->begin(); b != it->end(); ++b) {
            const std::string boneItem = Join(bonesItem, b.key());
            Animation::BoneTimeline tl;
            tl.bone = data->FindBone(b.key());
            if (tl.bone < 0) Fail(boneItem, "\"" + b.key() + "\" is no bone of this figure");
            CheckKeys(b.value(), boneItem, {"rotate", "translate", "scale"});
            auto keysOf = [&](const char* kind) -> const json* {
                auto k = b.value().find(kind);
                if (k == b.value().end()) return nullptr;
                if (!k->is_array() || k->empty())
                    Fail(Join(boneItem, kind), "must be a list of at least one key");
                return &*k;
            };
            if (const json* keys = keysOf("rotate")) {
                float prev = 0.0f;
                for (size_t k = 0; k < keys->size(); ++k) {
                    const std::string at = Index(Join(boneItem, "rotate"), k);
                    CheckKeys((*keys)[k], at, {"time", "value", "curve"});
                    Animation::FloatKey key;
                    key.time = prev = KeyTime((*keys)[k], at, prev);
                    key.value = OptionalNumber((*keys)[k], "value", at, 0.0f);
                    key.curve = CurveValue((*keys)[k], at);
                    tl.rotate.push_back(key);
                }
                last = std::max(last, prev);
            }
            for (const char* kind : {"translate", "scale"}) {
                const json* keys = keysOf(kind);
                if (!keys) continue;
                const bool isScale = std::string(kind) == "scale";
                float prev = 0.0f;
                for (size_t k = 0; k < keys->size(); ++k) {
                    const std::string at = Index(Join(boneItem, kind), k);
                    CheckKeys((*keys)[k], at, {"time", "x", "y", "curve"});
                    Animation::Vec2Key key;
                    key.time = prev = KeyTime((*keys)[k], at, prev);
                    const float fallback = isScale ? 1.0f : 0.0f;
                    key.value = {OptionalNumber((*keys)[k], "x", at, fallback),
                                 OptionalNumber((*keys)[k], "y", at, fallback)};
                    key.curve = CurveValue((*keys)[k], at);
                    (isScale ? tl.scale : tl.translate).push_back(key);
                }
                last = std::max(last, prev);
            }
            out.bones.push_back(std::move(tl));
        }
    }
    if (auto it = node.find("slots"); it != node.end()) {
        const std::string slotsItem = Join(item, "slots");
        if (!it->is_object()) Fail(slotsItem, "must be an object: slot name → timelines");
        for (auto s = it->begin(); s != it->end(); ++s) {
            const std::string slotItem = Join(slotsItem, s.key());
            Animation::SlotTimeline tl;
            tl.slot = data->FindSlot(s.key());
            if (tl.slot < 0) Fail(slotItem, "\"" + s.key() + "\" is no slot of this figure");
            CheckKeys(s.value(), slotItem, {"attachment", "color"});
            if (auto k = s.value().find("attachment"); k != s.value().end()) {
                if (!k->is_array() || k->empty())
                    Fail(Join(slotItem, "attachment"), "must be a list of at least one key");
                float prev = 0.0f;
                for (size_t i = 0; i < k->size(); ++i) {
                    const std::string at = Index(Join(slotItem, "attachment"), i);
                    CheckKeys((*k)[i], at, {"time", "name"});
                    Animation::AttachmentKey key;
                    key.time = prev = KeyTime((*k)[i], at, prev);
                    const json& n = Required((*k)[i], "name", at);
                    if (!n.is_null()) {
                        const std::string name = Name(n, Join(at, "name"));
                        key.nameId = data->FindAttachmentName(name);
                        if (key.nameId < 0 || !SlotHasAttachment(tl.slot, key.nameId)) {
                            Fail(Join(at, "name"),
                                 "\"" + name + "\" is no attachment of this slot in any skin");
                        }
                    }
                    tl.attachment.push_back(key);
                }
                last = std::max(last, prev);
            }
            if (auto k = s.value().find("color"); k != s.value().end()) {
                if (!k->is_array() || k->empty())
                    Fail(Join(slotItem, "color"), "must be a list of at least one key");
                float prev = 0.0f;
                for (size_t i = 0; i < k->size(); ++i) {
                    const std::string at = Index(Join(slotItem, "color"), i);
                    CheckKeys((*k)[i], at, {"time", "color", "curve"});
                    Animation::ColorKey key;
                    key.time = prev = KeyTime((*k)[i], at, prev);
                    key.color = ColorValue(Required((*k)[i], "color", at), Join(at, "color"));
                    key.curve = CurveValue((*k)[i], at);
                    tl.color.push_back(key);
                }
                last = std::max(last, prev);
            }
            out.slots.push_back(std::move(tl));
        }
    }
    if (auto it = node.find("events"); it != node.end()) {
        const std::string eventsItem = Join(item, "events");
        if (!it->is_array()) Fail(eventsItem, "must be a list of events");
        float prev = 0.0f;
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string at = Index(eventsItem, i);
            const json& e = (*it)[i];
            CheckKeys(e, at, {"time", "name", "int", "float", "string"});
            AnimationEvent ev;
            ev.time = prev = KeyTime(e, at, prev);
            ev.name = Name(Required(e, "name", at), Join(at, "name"));
            if (auto v = e.find("int"); v != e.end()) {
                if (!v->is_number_integer()) Fail(Join(at, "int"), "must be a whole number");
                ev.intValue = v->get<int>();
            }
            ev.floatValue = OptionalNumber(e, "float", at, 0.0f);
            if (auto v = e.find("string"); v != e.end()) {
                if (!v->is_string()) Fail(Join(at, "string"), "must be a text");
                ev.stringValue = v->get<std::string>();
            }
            out.events.push_back(std::move(ev));
        }
        last = std::max(last, prev);
    }
    out.duration = last;
    if (auto it = node.find("duration"); it != node.end()) {
        out.duration = Number(*it, Join(item, "duration"), 0.0f, 3600.0f);
        if (out.duration < last) Fail(Join(item, "duration"), "is shorter than its last key or event");
    }
}

void FigureReader::ReadMix(const json& node) {
    CheckKeys(node, "mix", {"default", "pairs"});
    data->defaultMix = OptionalNumber(node, "default", "mix", 0.0f, 0.0f, 60.0f);
    auto it = node.find("pairs");
    if (it == node.end()) return;
    if (!it->is_array()) Fail("mix.pairs", "must be a list of {from, to, duration}");
    for (size_t i = 0; i < it->size(); ++i) {
        const std::string at = Index("mix.pairs", i);
        const json& p = (*it)[i];
        CheckKeys(p, at, {"from", "to", "duration"});
        const std::string from = Name(Required(p, "from", at), Join(at, "from"));
        const std::string to = Name(Required(p, "to", at), Join(at, "to"));
        if (!data->FindAnimation(from))
            Fail(Join(at, "from"), "\"" + from + "\" is no animation of this figure");
        if (!data->FindAnimation(to)) Fail(Join(at, "to"), "\"" + to + "\" is no animation of this figure");
        data->mixes[{from, to}] = Number(Required(p, "duration", at), Join(at, "duration"), 0.0f, 60.0f);
    }
}

void FigureReader::ReadRagdoll(const json& node) {
    CheckKeys(node, "ragdoll", {"layer", "root", "bones", "linearDamping", "angularDamping", "friction"});
    SkeletonData::Ragdoll& r = data->ragdoll;
    const json& layer = Required(node, "layer", "ragdoll");
    if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31) {
        Fail("ragdoll.layer", "must be a collision layer from 0 to 31");
    }
    r.layer = layer.get<int>();
    r.linearDamping = OptionalNumber(node, "linearDamping", "ragdoll", r.linearDamping, 0.0f, 100.0f);
    r.angularDamping = OptionalNumber(node, "angularDamping", "ragdoll", r.angularDamping, 0.0f, 100.0f);
    r.friction = OptionalNumber(node, "friction", "ragdoll", r.friction, 0.0f, 10.0f);
    const std::string root = Name(Required(node, "root", "ragdoll"), "ragdoll.root");
    r.root = data->FindBone(root);
    if (r.root < 0) Fail("ragdoll.root", "\"" + root + "\" is no bone of this figure");
    const json& bones = Required(node, "bones", "ragdoll");
    if (!bones.is_object() || bones.empty()) Fail("ragdoll.bones", "must be an object: bone name → piece");
    if (!bones.contains(root)) Fail("ragdoll.bones", "must give a piece for the root bone \"" + root + "\"");
    for (auto b = bones.begin(); b != bones.end(); ++b) {
        const std::string at = Join("ragdoll.bones", b.key());
        SkeletonData::RagdollBone piece;
        piece.bone = data->FindBone(b.key());
        if (piece.bone < 0) Fail(at, "\"" + b.key() + "\" is no bone of this figure");
        bool underRoot = false;
        for (int p = piece.bone; p >= 0; p = data->bones[static_cast<size_t>(p)].parent)
            underRoot |= p == r.root;
        if (!underRoot) Fail(at, "lies outside the root bone \"" + root + "\"");
        CheckKeys(b.value(), at, {"shape", "thickness", "limits", "density"});
        if (auto s = b.value().find("shape"); s != b.value().end()) {
            if (*s == "box") {
                piece.shape = SkeletonData::RagdollBone::Shape::Box;
            } else if (*s != "capsule") {
                Fail(Join(at, "shape"), "must be \"capsule\" or \"box\"");
            }
        }
        piece.thickness = OptionalNumber(b.value(), "thickness", at, 0.0f, 0.0f, 100.0f);
        piece.density = OptionalNumber(b.value(), "density", at, 1.0f, 0.001f, 10000.0f);
        if (auto l = b.value().find("limits"); l != b.value().end()) {
            const Vec2 lim = Pair(*l, Join(at, "limits"));
            if (lim.x > lim.y || lim.x < -180.0f || lim.y > 180.0f) {
                Fail(Join(at, "limits"), "must be [lower, upper] degrees within -180 to 180, lower first");
            }
            piece.lowerLimit = lim.x;
            piece.upperLimit = lim.y;
        }
        r.bones.push_back(piece);
    }
    std::sort(r.bones.begin(), r.bones.end(), [](const auto& a, const auto& b) { return a.bone < b.bone; });
}

}  // namespace engine
