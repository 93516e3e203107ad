#pragma once
#include <string>
#include <vector>

struct PropTransform;
namespace plat::scene {
class Sprite;
}
namespace plat::spine {
class SkeletonAnimation;
}

// The pictures every transform screen draws of a card.

// The card's skeleton "spine/tran/<n>_tran" under the GUI folder, n its skin model when it has one,
// else its model; with a skin model the skin "<skin number, two digits>" is set. Its page and, when
// present, its second page are loaded with straight alpha first (the switch is restored however the
// load ends) and their names appended to `textureNames` when given, for the caller to remove later.
// Null, logged, when the skeleton cannot be made.
plat::spine::SkeletonAnimation* LoadTransformSkeleton(const PropTransform& card,
                                                      std::vector<std::string>* textureNames);
// A skeleton's page "<base>.png" and, when present, "<base>2.png" loaded into the texture cache with
// straight alpha (the switch is restored however the load ends); their names appended to `names`.
void PreloadSkeletonPages(const std::string& base, std::vector<std::string>* names);
// The path stem of that skeleton (no extension).
std::string TransformSkeletonBase(const PropTransform& card);

// The class icons of the card's three classes: the first the icon sprite itself takes, the next ones
// are its children, side by side (Row) or in a column going down (Column). Icons that do not load are
// skipped; earlier child icons are removed first.
enum class ClassIconLayout { Row, Column };
void SetTransformClassIcons(plat::scene::Sprite* icon, const PropTransform& card, ClassIconLayout layout);
