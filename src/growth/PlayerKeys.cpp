/*
 * Builds a per-character store key: id 42 with "_transform_save" gives "42_transform_save".
 */
#include "growth/PlayerKeys.h"

#include "world/User2D.h"

std::string PlayerKey(const std::string& suffix) {
    const CUser2D* player = CUser2D::GetActiveUser();
    return std::to_string(player ? player->GetUserId() : 0ULL) + suffix;
}
