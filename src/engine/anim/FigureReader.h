/*
 * Declares the step-by-step reader that turns parsed JSON into a shared SkeletonData. The
 * constructor is private, so callers go through the two static functions and never hold a reader.
 * The private Read steps return nothing: they leave their results in the members or in an out
 * parameter, which makes the members working state for one figure.
 */
#pragma once
// FigureReader: reads a figure file (JSON, format in content/figures/README.md) into SkeletonData,
// checking every item: a wrong, missing or unknown item throws FigureError naming the file and the item
// ("figures/small_zombie.json: animations.walk.bones.thigh_front.rotate[2].time: …").
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/FigureError.h"
#include "engine/anim/SkeletonData.h"

namespace engine {

class FigureReader {
public:
    // `file` names the file in messages; `figureName` becomes SkeletonData::name.
    static std::shared_ptr<SkeletonData> Read(const nlohmann::json& root, const std::string& file,
                                              const std::string& figureName);
    static std::shared_ptr<SkeletonData> ReadText(const std::string& text, const std::string& file,
                                                  const std::string& figureName);

private:
    // Inside std::move, file is the parameter, which hides the member of the same name.
    explicit FigureReader(std::string file) : file(std::move(file)) {}

    // Must end by throwing: noreturn lets a helper that returns a value finish with this call, and
    // coming back from it would be undefined behaviour.
    [[noreturn]] void Fail(const std::string& item, const std::string& problem) const;
    void CheckKeys(const nlohmann::json& node, const std::string& item,
                   std::initializer_list<const char*> allowed) const;
    // The result is a reference, so use it only while the JSON document is alive.
    const nlohmann::json& Required(const nlohmann::json& node, const char* key,
                                   const std::string& item) const;
    float Number(const nlohmann::json& value, const std::string& item, float min, float max) const;
    // The default bounds let zero and negative numbers in; a caller that needs a tighter range has
    // to pass its own.
    float OptionalNumber(const nlohmann::json& node, const char* key, const std::string& item, float fallback,
                         float min = -1e6f, float max = 1e6f) const;
    std::string Name(const nlohmann::json& value, const std::string& item) const;
    Color ColorValue(const nlohmann::json& value, const std::string& item) const;
    Vec2 Pair(const nlohmann::json& value, const std::string& item) const;
    Animation::Curve CurveValue(const nlohmann::json& node, const std::string& item) const;
    float KeyTime(const nlohmann::json& key, const std::string& item, float previous) const;
    int AttachmentNameId(const std::string& name);

    void ReadBones(const nlohmann::json& node);
    void ReadSlots(const nlohmann::json& node);
    void ReadAttachmentSet(const nlohmann::json& node, const std::string& item, int skin);
    void ReadAttachment(const nlohmann::json& node, const std::string& item, int slot,
                        const std::string& name, int skin);
    // Takes no node: it works on what earlier steps left in the members, so it has to come after
    // them.
    void ResolveCopies();
    void ReadSkins(const nlohmann::json& node);
    void ReadAnimation(const nlohmann::json& node, const std::string& item, Animation& out);
    void ReadMix(const nlohmann::json& node);
    void ReadRagdoll(const nlohmann::json& node);
    void CheckSetupAttachments();
    bool SlotHasAttachment(int slot, int nameId) const;

    std::string file;
    std::shared_ptr<SkeletonData> data;
    float pixelsPerUnit = 100.0f;
    // Holds an index because a pointer into a growing vector could dangle.
    struct Copy {
        size_t attachment;
        std::string source;
        std::string item;
    };
    std::vector<Copy> copies;
    std::vector<std::pair<std::string, std::string>> setupNames;  // slot item, attachment name
};

}  // namespace engine
