// What one frame draws, gathered on the CPU: the visible mesh renderers as
// per-instance data grouped by mesh and by whether they carry a pattern (one
// instanced draw per group, opaque groups first), and the
// visible billboards, blended ones back to front, then additive ones. The
// buffers keep their capacity from frame to frame.
#pragma once

#include "platform/core/math.h"
#include "platform/render/primitive_mesh.h"

#include <vector>

class Camera;
class MeshRenderer;

// Laid out as the shaders read it (vec4 attributes, divisor 1).
struct MeshInstance {
    Vec4 model[4];
    Vec4 normal[3];  // normal matrix columns
    Vec4 color;
    Vec4 material;   // pattern layer, pattern repeats per metre, emissive (0/1), unused
};

struct BillboardInstance {
    Vec4 centre;  // xyz world position, w unused
    Vec4 shape;   // world size x, y, rotation (radians), soft (0/1)
    Vec4 color;
};

struct MeshBatch {
    MeshKind mesh;
    bool patterned;  // drawn with the pattern-sampling program
    bool transparent;
    int first;  // into meshInstances()
    int count;
};

struct RenderView {
    Mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    Vec3 position{0, 0, 0}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    float tanHalfFovY = 0.577f;
    float aspect = 16.0f / 9.0f;
};

class RenderQueue {
public:
    // Gathers everything visible from the camera at the screen's aspect.
    void build(const Camera& camera);
    void clear();

    const RenderView& view() const { return view_; }
    const std::vector<MeshInstance>& meshInstances() const { return instances_; }
    const std::vector<MeshBatch>& meshBatches() const { return batches_; }
    // In the order of meshInstances().
    const std::vector<const MeshRenderer*>& visibleRenderers() const { return visibleSorted_; }
    int culledMeshes() const { return culled_; }

    const std::vector<BillboardInstance>& billboards() const { return billboards_; }
    int blendedBillboards() const { return blendedBillboards_; }  // the first n; the rest are additive

private:
    // Each mesh plain and patterned, all opaque ones before the transparent ones.
    static constexpr int kBuckets = kMeshKindCount * 4;

    RenderView view_;
    std::vector<MeshInstance> instances_;
    std::vector<MeshBatch> batches_;
    struct Visible {
        const MeshRenderer* renderer;
        int bucket;
    };
    std::vector<Visible> visible_;
    std::vector<const MeshRenderer*> visibleSorted_;
    int culled_ = 0;

    struct BillboardRef {
        float depth;
        BillboardInstance instance;
    };
    std::vector<BillboardRef> blended_, additive_;
    std::vector<BillboardInstance> billboards_;
    int blendedBillboards_ = 0;
};
