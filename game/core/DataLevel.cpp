#include "game/core/DataLevel.h"

#include <utility>

#include "platform/json/Json.h"

namespace game {

DataLevel::DataLevel(int index_, std::vector<Vec3> imgPos_, std::vector<Vec3> imgSize_,
                     std::vector<Vec3> btnPos_, std::vector<Vec3> btnSize_, bool isTextItems_,
                     std::vector<std::string> item_text_, std::string levelName_)
    : index(index_),
      imgPos(std::move(imgPos_)),
      imgSize(std::move(imgSize_)),
      btnPos(std::move(btnPos_)),
      btnSize(std::move(btnSize_)),
      isTextItems(isTextItems_),
      item_text(std::move(item_text_)),
      levelName(std::move(levelName_)) {}

std::optional<DataLevel> parseDataLevel(std::string_view text) {
    return platform::fromJson<DataLevel>(text);
}

std::string dataLevelToJson(const DataLevel& level, int indent) {
    return platform::toJson(level, indent);
}

}  // namespace game
