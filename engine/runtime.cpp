// The runtime's frame loop, element lifetimes and screens.
#include "engine/runtime.hpp"

#include <algorithm>
#include <stdexcept>

namespace pelvanis::engine {

// ---- Element -------------------------------------------------------------------------------

const std::string& Element::kind() const { return info_->name; }

void Element::onDraw() {
  if (!info_->image.empty()) rt().gfx().image(info_->image, 0, x, y);
}

void Element::setTimer(int frames) {
  timerDue_ = frames > 0 ? rt_->frame_ + frames : -1;
}

double Element::mouseX() const { return rt_->pointer_.x; }
double Element::mouseY() const { return rt_->pointer_.y; }
bool Element::mousePressed() const { return rt_->pointer_.pressed && rt_->existedAtFrameStart(*this); }
bool Element::mouseReleased() const {
  return rt_->pointer_.released && rt_->existedAtFrameStart(*this);
}

// ---- DrawContext ---------------------------------------------------------------------------

void DrawContext::rect(double x1, double y1, double x2, double y2) {
  g_.draw(platform::RectCall{x1, y1, x2, y2, colour_, alpha_});
}

void DrawContext::text(double x, double y, const std::string& text) {
  g_.draw(platform::TextCall{x, y, text, colour_, font_, valign_, halign_});
}

void DrawContext::image(const std::string& image, int frame, double x, double y) {
  g_.draw(platform::ImageCall{image, frame, x, y});
}

void DrawContext::reset() {
  colour_ = {};
  alpha_ = 1;
  font_ = kDefaultFont;
  valign_ = platform::VAlign::Top;
  halign_ = platform::HAlign::Left;
}

// ---- Runtime -------------------------------------------------------------------------------

Runtime::Runtime(Services services, const KindRegistry& kinds, const platform::ImageManifest& images,
                 RuntimeOptions options)
    : services_(services),
      kinds_(kinds),
      images_(images),
      options_(options),
      draw_(services.graphics) {
  if (options_.pullAudio) audioScratch_.resize(kAudioFramesPerFrame * platform::Audio::kChannels);
}

Runtime::~Runtime() = default;

void Runtime::addScreen(Screen screen) { screens_.push_back(std::move(screen)); }

void Runtime::start(const std::string& screen) { openScreen(screen); }

template <class Fn>
void Runtime::forEachExisting(Fn fn) {
  const std::size_t n = elements_.size();
  for (std::size_t i = 0; i < n && !ended_; ++i) {
    Element* e = elements_[i].get();
    if (e->alive_) fn(*e);
  }
}

void Runtime::frame() {
  if (ended_) return;
  ++frame_;

  // 1. Input. Edges reach only the elements that exist now.
  pointer_ = services_.input.poll();
  frameStartId_ = nextId_;

  // 2. Timers.
  forEachExisting([&](Element& e) {
    if (e.timerDue_ == frame_) {
      e.timerDue_ = -1;
      e.onTimer();
    }
  });

  // 3. Platform events.
  for (auto& ev : services_.ads.takeEvents()) events_.push_back(std::move(ev));
  std::vector<platform::Event> events;
  events.swap(events_);
  for (const auto& ev : events) {
    forEachExisting([&](Element& e) { e.onEvent(ev); });
  }

  // 4. Presses, front to back: lowest draw order value first; of equal values the later one is
  // drawn in front.
  if (pointer_.pressed && !ended_) {
    std::vector<Element*> hit;
    for (auto& up : elements_) {
      Element* e = up.get();
      if (e->alive_ && existedAtFrameStart(*e) && hits(*e, pointer_.x, pointer_.y)) hit.push_back(e);
    }
    std::stable_sort(hit.begin(), hit.end(), [](const Element* a, const Element* b) {
      if (a->depth != b->depth) return a->depth < b->depth;
      return a->id_ > b->id_;
    });
    for (Element* e : hit) {
      if (ended_) break;
      if (e->alive_) e->onPress();
    }
  }

  // 5. Step, in creation order, for the elements that exist as the phase begins.
  forEachExisting([](Element& e) { e.onStep(); });

  // 6. Draw: higher values first, equal values in creation order.
  {
    const Screen* current = nullptr;
    for (const auto& s : screens_) {
      if (s.name == screen_) current = &s;
    }
    services_.graphics.beginFrame(current ? current->margin : platform::Rgb{255, 255, 255});
    draw_.reset();
    if (current && !current->background.empty()) draw_.image(current->background, 0, 0, 0);
    std::vector<Element*> order;
    order.reserve(elements_.size());
    for (auto& up : elements_) {
      if (up->alive_) order.push_back(up.get());
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Element* a, const Element* b) { return a->depth > b->depth; });
    for (Element* e : order) {
      if (e->alive_) e->onDraw();
    }
    services_.graphics.endFrame();
  }

  // 7. End of frame.
  if (pendingChange_ && !ended_) {
    pendingChange_ = false;
    const std::string next = pendingScreen_;
    endScreen();
    openScreen(next);
  }
  if (options_.pullAudio) services_.audio.mix(audioScratch_.data(), kAudioFramesPerFrame);
  compact();
}

Element* Runtime::create(const std::string& kind, double x, double y) {
  const KindInfo* info = kinds_.find(kind);
  if (!info) throw std::logic_error("no element kind named " + kind);
  return create(kind, x, y, info->depth);
}

Element* Runtime::create(const std::string& kind, double x, double y, double depth) {
  const KindInfo* info = kinds_.find(kind);
  if (!info) throw std::logic_error("no element kind named " + kind);
  std::unique_ptr<Element> made = info->make();
  Element* e = made.get();
  e->rt_ = this;
  e->info_ = info;
  e->id_ = nextId_++;
  e->x = x;
  e->y = y;
  e->depth = depth;
  elements_.push_back(std::move(made));
  e->onCreate();
  return e;
}

void Runtime::remove(Element& e) {
  if (!e.alive_) return;
  e.alive_ = false;
  e.timerDue_ = -1;
  e.onRemove();
}

void Runtime::removeKind(const std::string& kind) {
  // Elements made by a removal handler are not of this sweep.
  const std::size_t n = elements_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Element* e = elements_[i].get();
    if (e->alive_ && e->kind() == kind) remove(*e);
  }
}

void Runtime::gotoScreen(const std::string& screen) {
  pendingChange_ = true;
  pendingScreen_ = screen;
}

void Runtime::restartScreen() { gotoScreen(screen_); }

std::vector<Element*> Runtime::elements() const {
  std::vector<Element*> out;
  for (const auto& up : elements_) {
    if (up->alive_) out.push_back(up.get());
  }
  return out;
}

std::vector<Element*> Runtime::elementsOf(const std::string& kind) const {
  std::vector<Element*> out;
  for (const auto& up : elements_) {
    if (up->alive_ && up->kind() == kind) out.push_back(up.get());
  }
  return out;
}

int Runtime::count(const std::string& kind) const {
  int n = 0;
  for (const auto& up : elements_) n += (up->alive_ && up->kind() == kind) ? 1 : 0;
  return n;
}

const platform::ImageInfo* Runtime::imageOf(const Element& e) const {
  const std::string& name = e.info_->image;
  return name.empty() ? nullptr : images_.find(name);
}

bool Runtime::hits(const Element& e, double px, double py) const {
  const platform::ImageInfo* img = imageOf(e);
  if (!img) return false;
  const double left = e.x - img->xorigin;
  const double top = e.y - img->yorigin;
  return px >= left && px <= left + img->width && py >= top && py <= top + img->height;
}

void Runtime::openScreen(const std::string& name) {
  const Screen* found = nullptr;
  for (const auto& s : screens_) {
    if (s.name == name) found = &s;
  }
  if (!found) throw std::logic_error("no screen named " + name);
  screen_ = name;
  // Copy: a starting element may add screens or change the list while it is created.
  const std::vector<ScreenStart> starts = found->starts;
  for (const auto& s : starts) {
    if (ended_) break;
    create(s.kind, s.x, s.y);
  }
}

void Runtime::endScreen() {
  forEachExisting([](Element& e) { e.onScreenEnd(); });
  // Every element goes with its screen; removal handlers still run, so nothing outlives it.
  for (std::size_t i = 0; i < elements_.size(); ++i) remove(*elements_[i]);
  elements_.clear();
}

void Runtime::compact() {
  std::erase_if(elements_, [](const std::unique_ptr<Element>& e) { return !e->alive_; });
}

}  // namespace pelvanis::engine
