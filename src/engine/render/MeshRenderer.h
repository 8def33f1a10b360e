#pragma once
// Draws a mesh with a material, both by name, at its object's placement, while the component is
// enabled on an active object. Any object can carry one; a drawn figure is a tree of objects with a
// MeshRenderer on each part. Names are looked up every frame, so assigning `material` (a gold
// specimen, a bought plot) shows in the next frame.
#include <string>

#include <boost/describe/class.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/MaterialRef.h"

namespace eng {

class Material;
struct Mesh;

class MeshRenderer : public Component {
public:
    std::string mesh = "Box";
    MaterialRef material;
    // Drawn with a soft round shadow on the ground below it (plants, figures, props).
    bool blobShadow = false;

    // A scale of the mesh inside the object, before its transform (a circle sized to a radius).
    virtual Vec3 drawScale() const { return Vec3{1.f}; }

    void OnEnable() override;
    void OnDisable() override;

    BOOST_DESCRIBE_CLASS(MeshRenderer, (Component), (mesh, material, blobShadow), (), ())

private:
    friend class DrawList;
    friend class RenderWorld;
    // What the names resolved to last time, so a frame only compares names.
    std::string resolvedMesh_;
    std::string resolvedMaterial_;
    const Mesh* meshPtr_ = nullptr;
    Material* materialPtr_ = nullptr;
    size_t index_ = SIZE_MAX;  // in the render world's list while enabled
};

}  // namespace eng
