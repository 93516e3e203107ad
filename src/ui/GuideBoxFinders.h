#pragma once

class CGuideContent;
namespace plat::scene {
class Node;
}

// How a window finds the target of a real-time guide step inside one of its controls, by the step's
// target type (1 a list's row, 2 a scroll control's item, 3 an inventory grid's icon), each registered
// by the floor of the control class it looks into. A finder is given the window's child the step
// names and whether the step keys its target by tag (else by index); a child of another class is the
// target itself. A type no floor registered takes the child itself.
using GuideBoxFinder = plat::scene::Node* (*)(plat::scene::Node* child, const CGuideContent* step, bool byTag);
void RegisterGuideBoxFinder(int targetType, GuideBoxFinder finder);
// Null when no floor registered the type.
GuideBoxFinder FindGuideBoxFinder(int targetType);
