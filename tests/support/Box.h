#pragma once

namespace VEXO::Testing {

// Axis-aligned bounds of a page-graph node from its corners, page units, y up.
struct Box {
    float left, right, top, bottom;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
    float Area() const { return Width() * Height(); }
};

// Any node with corner vertices (graph nodes, case leaves).
template <class Node>
Box BoxOf(const Node* node)
{
    const auto tl = node->GetTopLeft()->Position();
    const auto br = node->GetBottomRight()->Position();
    return {tl.x(), br.x(), tl.y(), br.y()};
}

} // namespace VEXO::Testing
