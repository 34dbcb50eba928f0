#pragma once
// FigureReader: reads a figure file (JSON, format in content/figures/README.md) into SkeletonData,
// checking every item: a wrong, missing or unknown item throws a ContentError naming the file and the
// item ("figures/small_zombie.json: animations.walk.bones.thigh_front.rotate[2].time: …").
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/content/ContentError.h"

namespace engine {

class RecordReader;

class FigureReader {
public:
    // `file` names the file in messages; `figureName` becomes SkeletonData::name.
    static std::shared_ptr<SkeletonData> Read(const nlohmann::json& root, const std::string& file,
                                              const std::string& figureName);
    static std::shared_ptr<SkeletonData> ReadText(const std::string& text, const std::string& file,
                                                  const std::string& figureName);

private:
    FigureReader() = default;

    std::shared_ptr<SkeletonData> ReadFigure(const RecordReader& root, const std::string& figureName);
    Animation::Curve CurveValue(const RecordReader& key) const;
    float KeyTime(const RecordReader& key, float previous) const;
    int AttachmentNameId(const std::string& name);

    void ReadBones(const RecordReader& root);
    void ReadSlots(const RecordReader& root);
    void ReadAttachmentSet(const RecordReader& set, int skin);
    void ReadAttachment(const RecordReader& node, int slot, const std::string& name, int skin);
    void ResolveCopies();
    void ReadSkins(const RecordReader& root);
    void ReadAnimation(const RecordReader& node, Animation& out);
    void ReadMix(const RecordReader& mix);
    void ReadRagdoll(const RecordReader& ragdoll);
    void CheckSetupAttachments();
    bool SlotHasAttachment(int slot, int nameId) const;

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
