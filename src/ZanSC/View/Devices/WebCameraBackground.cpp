/*
 * Draws the camera's picture as a textured rectangle behind a viewport's model. StartWebCamera
 * reads the settings and opens or closes the capture; OnTick and the Present slot keep frames
 * coming, and the ViewportBackground slot does the drawing. DrawBackground makes the material and
 * the texture when they are missing, copies the frame in, and passes the field of view from
 * CameraFit on to the view. The material belongs to the open model, so its index and the texture
 * side are forgotten when that model closes.
 */
#include "ZanSC/View/Devices/WebCameraBackground.h"

#include "Config/Settings.h"
#include "General/DebugLog.h"
#include "Sc/Model/SCFile.h"
#include "Zan/CaseFolding.h"
#include "ZanSC/View/ScopedValue.h"
#include "ZanSC/View/View.h"
#include "ZanSC/View/Window/GLHelpers.h"

#include <cmath>

namespace ZanLib {

namespace {

constexpr ColorBytes kPictureGrey = {192, 192, 192, 255};
constexpr ColorBytes kNoSpecular = {0, 0, 0, 255};
constexpr int kFirstTextureSide = 512;
constexpr int kStereoWidening = 20;

CaptureRequest RequestFromSettings(const Config& settings) {
    CaptureRequest request;
    request.deviceIndex = settings.GetInt("rendering.web_camera_index");
    const SettingPoint size = settings.GetPoint("rendering.web_camera_resolution");
    request.width = int(size.x);
    request.height = int(size.y);
    request.framesPerSecond = settings.GetInt("rendering.web_camera_fps");
    const std::string_view format = settings.GetText("rendering.web_camera_format");
    // An empty format or either word, in upper or lower case, leaves the choice to the capture;
    // other text is read as a number.
    request.formatIndex = format.empty() || EqualsAsciiNoCase(format, "auto") || EqualsAsciiNoCase(format, "default")
                              ? CaptureRequest::kAutomaticFormat
                              : settings.GetInt("rendering.web_camera_format");
    return request;
}

} // namespace

CameraFit CameraFit::Make(int width, int height, int extraLeft, int extraRight, int cameraWidth, int cameraHeight,
                          double fieldOfView) {
    CameraFit fit;
    // Without a picture or a viewport all three values stay 0, and the divisions below do not meet
    // a zero size.
    if (width <= 0 || height <= 0 || cameraWidth <= 0 || cameraHeight <= 0)
        return fit;
    const double across = width + extraLeft + extraRight;
    const double pictureAspect = double(cameraWidth) / cameraHeight;
    if (across / height > pictureAspect)
        fit.dy = (across / cameraWidth * cameraHeight - height) / 2;
    else if (across / height < pictureAspect)
        fit.dx = (double(height) / cameraHeight * cameraWidth - across) / 2;
    // When rows spill over, the viewport shows just the middle of the camera's height, so its
    // angle shrinks. A 1600 × 900 viewport with a 640 × 480 camera gives dy = (1200 - 900) / 2 =
    // 150; an angle of 90° then becomes 2 · atan(450 / 600), about 73.7°. With dy at 0 the angle
    // comes out as it went in, up to rounding.
    const double distance = ((2 * fit.dy + height) / 2) / std::tan(fieldOfView / 2);
    fit.fieldOfView = 2 * std::atan((height / 2.0) / distance);
    return fit;
}

int CameraTextureSide(int width, int height) {
    constexpr int kLargestSide = 1 << 14;
    int side = kFirstTextureSide;
    // 1280 × 720 goes 512, 1024, 2048. Doubling ends at 16384, whatever the picture's size.
    while ((side < width || side < height) && side < kLargestSide)
        side *= 2;
    return side;
}

WebCameraBackground::WebCameraBackground(View& view, CaptureDeviceOpener opener)
    : ViewFeature(view), m_capture(opener) {}

WebCameraBackground::~WebCameraBackground() {
    // The view keeps these two values itself, so they are cleared along with the feature that set
    // them.
    m_view.webCameraBackground = false;
    m_view.webCameraFieldOfView = 0;
}

void WebCameraBackground::StartWebCamera() {
    const Config& settings = Settings();
    m_flipAcross = settings.GetBool("rendering.web_camera_flippedx");
    m_flipDown = settings.GetBool("rendering.web_camera_flippedy");
    m_autoUpdate = settings.GetBool("rendering.web_camera_autoupdate");
    const bool enabled = settings.GetBool("rendering.web_camera_enabled") && m_view.windowCreated;
    m_view.webCameraBackground = enabled;
    if (!enabled) {
        m_capture.CloseCapture();
        m_view.webCameraFieldOfView = 0;
        return;
    }
    const CaptureRequest request = RequestFromSettings(settings);
    // Draw divides by this number, so a setting of zero or less gives way to the request's
    // default.
    m_framesPerSecond = request.framesPerSecond > 0 ? request.framesPerSecond : CaptureRequest().framesPerSecond;
    m_capture.OpenCapture(request);
}

// The material and its texture go with the model; a new model gets new ones.
void WebCameraBackground::OnModelClosing() {
    // -1 makes the next drawn frame call MakeMaterial on the new model.
    m_material = -1;
    m_textureSide = 0;
}

void WebCameraBackground::OnTick() {
    if (m_view.webCameraBackground && m_autoUpdate && m_capture.IsRunning())
        m_view.PostRedisplay();
}

void WebCameraBackground::Draw(FrameSlot slot) {
    if (!m_view.webCameraBackground || !m_capture.IsOpen())
        return;
    // 60 frames a second give 1000 / 60 = 16 ms. Rates above 1000 would round down to 0, so 1 ms
    // is the least.
    if (slot == FrameSlot::Present && m_autoUpdate && m_capture.IsRunning())
        m_view.ArmTimer(std::max(1, 1000 / m_framesPerSecond));
    if (slot != FrameSlot::ViewportBackground || m_view.shadowMapPass)
        return;
    // The eye drawn first fetches the frame, the other shows it too: the headset takes the right eye first.
    const Eye first = m_view.IsActive(Activity::HeadMounted) ? Eye::Right : Eye::Left;
    // Each eye's picture is 20 pixels wider on its own outer side, which shifts the two pictures
    // apart; a mono view has no widening and fetches for itself.
    switch (m_view.currentEye) {
    case Eye::Mono: return DrawBackground(0, 0, true);
    case Eye::Left: return DrawBackground(kStereoWidening, 0, first == Eye::Left);
    case Eye::Right: return DrawBackground(0, kStereoWidening, first == Eye::Right);
    }
}

void WebCameraBackground::MakeMaterial() {
    SCFile& model = *m_view.map;
    // The count before the new material is added is the index that it will have, so this line
    // comes first.
    m_material = std::int32_t(model.GetMaterialCount());
    // Not counted as used: the texture is ours, and the model's texture loading would look for a file of its name.
    SCMaterial& material = model.AddViewMaterial();
    material.SetFileName("camera-image");
    material.name = String("video");
    material.color = material.ambient = material.diffuse = material.emission = kPictureGrey;
    material.specular = kNoSpecular;
    material.transparency = 127;
    material.shininess = 127;
    m_textureSide = 0;
}

void WebCameraBackground::MakeTexture(int width, int height) {
    SCMaterial& material = m_view.map->GetMaterial(m_material);
    material.FreeTexture();
    m_textureSide = CameraTextureSide(width, height);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Nearest filtering needs no mipmaps; with OpenGL's default minifying filter this texture,
    // which has one level, would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, m_textureSide, m_textureSide, 0, GL_BGR, GL_UNSIGNED_BYTE, nullptr);
    material.texture.state = TextureState::Own;
    material.texture.name = name;
    material.texture.width = material.texture.height = std::uint32_t(m_textureSide);
    material.texture.bytesPerPixel = 3;
}

void WebCameraBackground::DrawBackground(int extraLeft, int extraRight, bool fetch) {
    const CaptureImage image = m_capture.GetCaptureImage(fetch);
    if (image.width <= 0 || image.height <= 0)
        return;
    bool remade = false;
    if (m_material < 0)
        MakeMaterial();
    if (image.newFrame || m_textureSide == 0 || m_textureSide < image.width || m_textureSide < image.height) {
        MakeTexture(image.width, image.height);
        remade = true;
    }

    const GLAttributeScope attributes(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT | GL_VIEWPORT_BIT |
                                      GL_PIXEL_MODE_BIT);
    {
        // The picture has to show even when the view has textures off, so the switch is overridden
        // for this call.
        const ScopedValue textures(m_view.showTextures, true);
        m_view.ApplyViewMaterial(m_material, true);
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_view.map->GetMaterial(m_material).texture.name);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const std::size_t bytes = std::size_t(image.width) * std::size_t(image.height) * 3;
    // A buffer shorter than width × height × 3 is not uploaded, as OpenGL would read past its end.
    // The texture then keeps what it held.
    if (fetch && image.pixels.size() >= bytes) {
        // Rows are packed without padding: 5 pixels take 15 bytes, where OpenGL's default
        // alignment of 4 would step 16.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_BGR, GL_UNSIGNED_BYTE,
                        image.pixels.data());
    }

    const Viewport& viewport = *m_view.currentViewport;
    const int x = int(m_view.width * viewport.left);
    const int y = int(m_view.height * viewport.bottom);
    const int width = int(m_view.width * viewport.width);
    const int height = int(m_view.height * viewport.height);
    const CameraFit fit =
        CameraFit::Make(width, height, extraLeft, extraRight, image.width, image.height, viewport.viewAngle);
    if (fit.fieldOfView != m_view.webCameraFieldOfView || remade)
        DebugLogWrite("Using camera size: %d %d, delta %f %f, fov %f\n", image.width, image.height, fit.dx, fit.dy,
                      fit.fieldOfView * 180 / 3.14159265358979323846);
    m_view.webCameraFieldOfView = fit.fieldOfView;

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    for (int plane = 0; plane < 6; ++plane)
        glDisable(GL_CLIP_PLANE0 + plane);
    const GLMatrixScope projection(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel here, so the fit's spill serves directly as coordinates; what lies
    // outside the viewport is clipped.
    glOrtho(0, width, 0, height, 0, 1);
    const GLMatrixScope modelView;
    glLoadIdentity();
    glViewport(x, y, width, height);

    // The frame's rows come bottom first, as the texture's do.
    const double s = double(image.width) / m_textureSide;
    // A 1280 × 720 picture in a texture of 2048 reaches to s = 0.625 and t = 0.3515625; the rest
    // of the texture is not shown.
    const double t = double(image.height) / m_textureSide;
    const double left = m_flipAcross ? s : 0;
    const double right = m_flipAcross ? 0 : s;
    const double bottom = m_flipDown ? t : 0;
    const double top = m_flipDown ? 0 : t;
    const double x0 = -extraLeft - fit.dx;
    const double x1 = width + extraRight + fit.dx;
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2d(left, bottom);
    glVertex2d(x0, -fit.dy);
    glTexCoord2d(right, bottom);
    glVertex2d(x1, -fit.dy);
    glTexCoord2d(right, top);
    glVertex2d(x1, height + fit.dy);
    glTexCoord2d(left, top);
    glVertex2d(x0, height + fit.dy);
    glEnd();
    m_view.ApplyMaterial(&m_view.map->defaultMaterial, true);
}

} // namespace ZanLib
