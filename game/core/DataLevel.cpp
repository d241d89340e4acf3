#include "game/core/DataLevel.h"

#include <utility>

#include "platform/json/Json.h"

namespace game {

DataLevel::DataLevel(int index, std::vector<Vec3> imgPos, std::vector<Vec3> imgSize,
                     std::vector<Vec3> btnPos, std::vector<Vec3> btnSize, bool isTextItems,
                     std::vector<std::string> item_text, std::string levelName)
    : index(index),
      imgPos(std::move(imgPos)),
      imgSize(std::move(imgSize)),
      btnPos(std::move(btnPos)),
      btnSize(std::move(btnSize)),
      isTextItems(isTextItems),
      item_text(std::move(item_text)),
      levelName(std::move(levelName)) {}

std::optional<DataLevel> parseDataLevel(std::string_view text) {
    return platform::fromJson<DataLevel>(text);
}

std::string dataLevelToJson(const DataLevel& level, int indent) {
    return platform::toJson(level, indent);
}

}  // namespace game
