// Reading a model at the format's largest counts, 65,535 vertices and triangles, with and
// without the shadow data (the face equations, the neighbour links across every edge and
// the closed test): the cost a level load pays for the largest model a file can hold. And the
// load and a frame's outline and shadow-volume preparation at a sixteenth, a quarter and all
// of those counts, per triangle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "Ms3dWriter.h"
#include "render/MS3DLoader.h"
#include "render/OutlineEdges.h"
#include "render/ShadowVolume.h"

namespace {

using namespace content::model;

class NoTextures : public TextureSource {
public:
    unsigned LoadTexture(const std::string&) override { return 0; }
};

// A closed grid on a torus of side x side cells, side the largest whose two triangles a cell
// fit in `triangles`, and loose triangles to make up the count; as many vertices as triangles.
// At the format's largest counts, 65,535, the torus has 181 x 181 cells (65,522 triangles).
std::string GridModel(int triangles) {
    int side = 1;
    while (2 * (side + 1) * (side + 1) <= triangles) ++side;
    Ms3dModel m;
    for (int v = 0; v < triangles; ++v) {
        Ms3dVertex vertex;
        vertex.x = static_cast<float>(v % 256) / 64.0f;
        vertex.y = static_cast<float>(v % 7) / 8.0f;
        vertex.z = static_cast<float>(v / 256) / 64.0f;
        m.vertices.push_back(vertex);
    }
    auto at = [side](int row, int column) {
        return static_cast<std::uint16_t>((row % side) * side + column % side);
    };
    auto add = [&m](std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        Ms3dTriangle triangle;
        triangle.vertexIndices = {a, b, c};
        m.triangles.push_back(triangle);
    };
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            add(at(row, column), at(row + 1, column), at(row, column + 1));
            add(at(row + 1, column), at(row + 1, column + 1), at(row, column + 1));
        }
    for (int first = side * side; static_cast<int>(m.triangles.size()) < triangles; first += 3)
        add(static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(first + 1),
            static_cast<std::uint16_t>(first + 2));
    Ms3dGroup group;
    group.name = "all";
    for (int t = 0; t < triangles; ++t)
        group.triangleIndices.push_back(static_cast<std::uint16_t>(t));
    m.groups = {group};
    const std::vector<std::uint8_t> bytes = EncodeMs3d(m);
    return std::string(bytes.begin(), bytes.end());
}

constexpr int kLargest = 65535;

double ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

void LargestModelLoad(benchmark::State& state) {
    static const std::string bytes = GridModel(kLargest);
    const bool withShadowData = state.range(0) != 0;
    NoTextures textures;
    for (auto _ : state) {
        MS3DLoader loader(&textures);
        MeshTree model;
        std::istringstream in(bytes, std::ios::binary);
        loader.ReadStream(in, &model, withShadowData);
        benchmark::DoNotOptimize(model.mesh);
    }
}

// The load and a frame's preparation of a model's outline and shadow volume at `triangles`
// triangles (and as many vertices), each reported per triangle, so that sizes compare: a
// preparation that grows with the triangles gives the same figure at every size. A frame's
// preparation: which faces the light lights, the silhouette edges and the volume's sides,
// which faces look away from the eye and the outline's edges.
void ModelPreparation(benchmark::State& state) {
    const int triangles = static_cast<int>(state.range(0));
    const std::string bytes = GridModel(triangles);
    NoTextures textures;
    // The load's CPU time, the least of three: the machine may be shared.
    double loadNs = 0.0;
    MeshTree model;
    for (int load = 0; load < 3; ++load) {
        const double start = ThreadCpuNs();
        MS3DLoader loader(&textures);
        model = MeshTree();
        std::istringstream in(bytes, std::ios::binary);
        loader.ReadStream(in, &model, true);
        const double spent = ThreadCpuNs() - start;
        loadNs = load == 0 ? spent : std::min(loadNs, spent);
    }
    const MeshData& mesh = *model.mesh;
    const float light[3] = {1.5f, 6.0f, 1.0f};
    OutlineView view;
    view.eye[0] = -3.0;
    view.eye[1] = 4.0;
    view.eye[2] = 9.0;
    std::vector<SilhouetteEdge> edges;
    std::vector<float> sides;
    std::vector<std::uint8_t> away;
    std::vector<MeshEdge> outline;
    for (auto _ : state) {
        UpdateFacesLight(mesh, light[0], light[1], light[2], model.facesLight);
        FindSilhouetteEdges(mesh, model.facesLight, edges);
        BuildVolumeSides(mesh, edges, light, sides);
        MarkFacesAway(mesh, view, away);
        FindOutlineEdges(mesh, mesh.groups.front(), away, outline);
        benchmark::DoNotOptimize(sides.data());
        benchmark::DoNotOptimize(outline.data());
    }
    state.counters["load_ns_per_triangle"] = loadNs / triangles;
    state.counters["frame_ns_per_triangle"] = benchmark::Counter(
        static_cast<double>(triangles),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["silhouette_edges"] = static_cast<double>(edges.size());
}

}  // namespace

BENCHMARK(LargestModelLoad)->ArgName("shadow")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// A sixteenth, a quarter and all of the format's largest counts.
BENCHMARK(ModelPreparation)
    ->ArgName("triangles")
    ->Arg(4096)
    ->Arg(16384)
    ->Arg(kLargest)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
