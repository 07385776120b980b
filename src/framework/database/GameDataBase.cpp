/*
 * Registers the database class and gives it its list of animation curves.
 */
#include "framework/database/GameDataBase.h"

namespace palisk {

REGISTER_CLASS(GameDataBase, GameDataObject);
REGISTER_DATA_LIST(AnimationCurveData, animationCurveData);

}  // namespace palisk
