#include "platform/render/RendererState.h"

#include <string>

#include "platform/render/Textures.h"

namespace render {

namespace {

std::unique_ptr<GlProgram> BuildLit(int shadowTaps, bool pointLight, bool es) {
  const std::string defines = "#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n#define POINT_LIGHT " +
                              (pointLight ? "1" : "0") + "\n";
  return std::make_unique<GlProgram>("lit", GlShaderSources::kLitVertex, GlShaderSources::kLitFragment, es,
                                     defines.c_str());
}

}  // namespace

Renderer::State::State(bool es)
    : es(es),
      depth("depth", GlShaderSources::kDepthVertex, GlShaderSources::kDepthFragment, es),
      sky("sky", GlShaderSources::kSkyVertex, GlShaderSources::kSkyFragment, es),
      particle("particle", GlShaderSources::kParticleVertex, GlShaderSources::kParticleFragment, es),
      ui("ui", GlShaderSources::kUiVertex, GlShaderSources::kUiFragment, es) {
  // Start-up builds only the plain program; the others wait for a frame that needs them.
  litVariants[0] = BuildLit(0, false, es);
  lit = litVariants[0].get();
  gl::GenVertexArrays(1, &emptyVao);
  gl::GenVertexArrays(1, &particleVao);
  gl::GenBuffers(1, &particleVbo);
  gl::GenBuffers(1, &particleIbo);
  gl::GenVertexArrays(1, &uiVao);
  gl::GenBuffers(1, &uiVbo);
  gl::GenBuffers(1, &uiIbo);
  gl::GenBuffers(1, &instanceVbo);

  // A unit square in the xy plane facing +z: the decals' shape.
  auto quad = std::make_shared<Mesh>();
  quad->name = "DecalQuad";
  quad->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  quad->normals.assign(4, glm::vec3(0, 0, 1));
  quad->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  quad->indices = {0, 1, 2, 0, 2, 3};
  quad->RecalculateBounds();
  quad->version = 1;
  decalQuad = quad;
  softDot = textures::SoftDot();
  bulletHole = textures::BulletHole();
}

Renderer::State::~State() {
  gl::DeleteVertexArrays(1, &emptyVao);
  gl::DeleteVertexArrays(1, &particleVao);
  gl::DeleteBuffers(1, &particleVbo);
  gl::DeleteBuffers(1, &particleIbo);
  gl::DeleteVertexArrays(1, &uiVao);
  gl::DeleteBuffers(1, &uiVbo);
  gl::DeleteBuffers(1, &uiIbo);
  gl::DeleteBuffers(1, &instanceVbo);
}

void Renderer::State::UploadInstances() {
  // The buffer keeps the previous pass's copies here, so no instanced draw may follow an empty
  // upload.
  if (instances.empty()) return;
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  // A fresh store each pass: the driver need not wait for the draws that read the last one.
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GpuInstance)),
                 instances.data(), GL_STREAM_DRAW);
}

void Renderer::State::DrawInstanced(const GpuMesh& gpu, int first, int count) {
  gl::BindVertexArray(gpu.vao);
  // The draw call below has no argument for a first instance, so the attributes are pointed at
  // copy `first` instead. The mesh's vertex array must already be bound, as it records them.
  PointInstanceAttributes(instanceVbo, first);
  gl::DrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, count);
}

GlProgram* Renderer::State::LitProgram(int shadowTaps, bool pointLight) {
  // The first frame that draws with a shadow-tap count builds that count's programs with and
  // without the brief light, so a level's first muzzle flash does not wait on a build.
  const int first = shadowTaps == 0 ? 0 : shadowTaps == 1 ? 2 : 4;
  std::unique_ptr<GlProgram>& program = litVariants[first + (pointLight ? 1 : 0)];
  if (!program)
    for (bool light : {false, true})
      if (!litVariants[first + light]) litVariants[first + light] = BuildLit(shadowTaps, light, es);
  return program->valid() ? program.get() : litVariants[0].get();
}

bool Renderer::State::ready() const {
  return litVariants[0]->valid() && depth.valid() && sky.valid() && particle.valid() && ui.valid();
}

}  // namespace render
