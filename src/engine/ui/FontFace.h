#pragma once
// FontFace: the faces of the Noto Sans CJK collection by their index in the .ttc file. Each face
// covers Latin and Cyrillic too; the Chinese ones differ in the shapes of shared ideographs, so the
// face follows the interface language.
namespace engine {

enum class FontFace { Japanese = 0, Korean = 1, SimplifiedChinese = 2, TraditionalChinese = 3 };

}  // namespace engine
