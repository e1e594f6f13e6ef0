// The profile edit against the stand-in backend: a picked picture is uploaded and saved in the
// profile at once (before "Save"), and the profile and home screen are asked to reload; a save
// with an empty last name sends no "last_name".
#include "lib/features/account/profile_edit_screen_cubit.h"

#include <gtest/gtest.h>

#include <fstream>

#include "lib/network/network_stack_testing.h"
#include "platform/core/clock.h"
#include "platform/core/test_loop.h"
#include "platform/ui/testing/widget_tester.h"

namespace plannora {
namespace profile_edit_screen_cubit_test {
namespace {

using namespace std::chrono_literals;

// Runs the stack's loop until `done` holds (at most 20 s of real time).
void runUntil(boost::asio::io_context& io, const std::function<bool()>& done) {
  // The deadline only ends the wait; the caller's own checks must tell whether `done` was reached.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  // An io_context that ran out of work stays stopped, and run_one_for() would return at once until
  // it is restarted.
  if (io.stopped()) io.restart();
  // Keeps the loop from stopping while it is idle, so each run_one_for() really waits up to 50 ms
  // for the next event.
  auto guard = boost::asio::make_work_guard(io);
  while (!done() && std::chrono::steady_clock::now() < deadline) io.run_one_for(50ms);
}

TEST(ProfileEditScreenCubit, APickedPictureIsUploadedAndSavedAtOnce) {
  testing::InProcessBackend backend;
  testing::NetworkStack stack(backend.baseUrl());
  ScopedClockForTesting clock(std::make_shared<SystemClock>(stack.io.get_executor()));
  stack.signInAsGuest("guest-profile-picture");
  const auto photo = stack.data.path() / "me.png";
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the upload reads it.
  std::ofstream(photo, std::ios::binary) << std::string(3000, '\x89');

  auto refresh = std::make_shared<RefreshNotifyModel>();
  auto refreshProfile = std::make_shared<RefreshProfileNotifier>();
  std::vector<std::string> evicted;
  auto cubit = std::make_shared<ProfileEditScreenCubit>(ProfileEditScreenCubit::Deps{
      .updateProfile = std::make_shared<ProfileInfoUpdateUseCase>(stack.repository),
      .uploadPicture = std::make_shared<UploadPictureUsecase>(stack.repository),
      .refreshNotifyModel = refresh,
      .refreshProfile = refreshProfile,
      .evictImage = [&](const std::string& url) { evicted.push_back(url); }});
  UserModel user;
  user.firstName = "Ada";
  // An earlier picture is needed here, because upload() evicts nothing when the path is empty.
  user.picture = "https://img.example/old.png";
  cubit->setUser(user);

  cubit->onImagePickListener(photo.string());
  // none is waited out as well as inProgress, so the wait does not end before the launched upload
  // has begun.
  runUntil(stack.io, [&] { return cubit->state().uploadStates != UploadProfilePictureStates::inProgress &&
                                  cubit->state().uploadStates != UploadProfilePictureStates::none; });
  ASSERT_EQ(cubit->state().uploadStates, UploadProfilePictureStates::success) << cubit->state().errorMessage;
  const std::string url = cubit->state().imagePath;
  EXPECT_TRUE(url.starts_with(backend.baseUrl() + "/files/")) << url;
  // Exactly one eviction, and of the old address: the path is read before the state takes the new
  // one.
  EXPECT_EQ(evicted, std::vector<std::string>{"https://img.example/old.png"});
  EXPECT_EQ(refresh->value(), RefreshModes::profile);
  EXPECT_TRUE(refreshProfile->value());

  // Saved before "Save": the backend's profile already carries the new picture and the name.
  ProfileInfoUseCase profile(stack.repository);
  // Read back through a separate use case, so the checks below see what the backend stored and not
  // the cubit's own state.
  auto stored = runTask(stack.io, profile.call(NoParams{}));
  ASSERT_TRUE(stored) << stored.error().message();
  EXPECT_EQ(stored->data.userInfo.picture, url);
  // onSubmit() is never called here, so the name can only have come from the text field through
  // the upload's own profile update.
  EXPECT_EQ(stored->data.userInfo.firstName, "Ada");
  cubit->close();
}

// Stands in for the network: it keeps each request as its serialized JSON and answers with an
// empty user, which the cubit takes as success.
class RecordedUpdate : public IUseCase<UserModel, ProfileUpdateParams> {
 public:
  std::vector<std::string> bodies;
  Task<Result<UserModel>> call(ProfileUpdateParams params) override {
    bodies.push_back(boost::json::serialize(params.toJson()));
    co_return UserModel{};
  }
};

TEST(ProfileEditScreenCubit, AnEmptyLastNameIsNotSent) {
  ui::WidgetTester tester;  // the form the cubit validates
  auto update = std::make_shared<RecordedUpdate>();
  auto refreshProfile = std::make_shared<RefreshProfileNotifier>();
  // uploadPicture and refreshNotifyModel stay null: saving the form does not use the first, and
  // askProfileToReload() checks the second.
  auto cubit = std::make_shared<ProfileEditScreenCubit>(
      ProfileEditScreenCubit::Deps{.updateProfile = update, .refreshProfile = refreshProfile});
  // Mounting the form gives formKey a current state; without it onSubmit() would return before
  // sending.
  tester.pumpWidget(ui::Form{.key = cubit->formKey, .child = ui::SizedBox{}});
  UserModel user;
  user.firstName = "Ada";
  user.lastName = "Lovelace";
  cubit->setUser(user);
  // Cleared after setUser(), so the state's user still has the last name while the field is empty.
  // The body must follow the field.
  cubit->lastNameController.clear();
  cubit->onSubmit();
  // Lets the launched save finish before the checks.
  tester.runAsync();
  EXPECT_EQ(cubit->state().updateStates, UpdateUserProfileStates::success);
  // The whole body is compared, so an empty picture must be left out as well as the last name.
  EXPECT_EQ(update->bodies, std::vector<std::string>{R"({"first_name":"Ada"})"});
  EXPECT_EQ(cubit->firstNameController.text(), "") << "the fields are cleared after a save";
  EXPECT_TRUE(refreshProfile->value());
  cubit->close();
}

}  // namespace
}  // namespace profile_edit_screen_cubit_test
}  // namespace plannora
