import com.vq.Starfable.wm.Starfable;
import org.lumen.LumenBridge;

// Loads the game library into a JVM the way the phone's activity does and
// walks the start-up and sign-in roads through the real JNI entry points.
// Arguments: the packaged assets folder and a writable folder.
public class HostTest {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures++;
    }

    private static void frame() {
        LumenBridge.nativeDrawFrame(1.0 / 60);
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("game_jni");
        Starfable.set_static_this(new Object());
        LumenBridge.nativeSetPaths(args[0], args[1]);

        LumenBridge.nativeSurfaceCreated(320, 480);
        check(LumenBridge.nativeQuery("launches").equals("1"), "the first surface launches the game");
        check(LumenBridge.nativeQuery("scene").contains("LoginLayer"), "the login screen is the current screen");

        // The channel refuses first, then signs the player in.
        Starfable.results.add("{\"result\": 1}");
        Starfable.results.add("{\"result\": 0, \"sid\": \"ticket-123\"}");
        LumenBridge.nativeQuery("begin_platform_login");
        check(Starfable.getInstanceCalls == 1 && Starfable.checkAccountCalls == 1,
              "the sign-in asks the activity for get_instance and check_account");
        Starfable.lastAnswer.join();
        check(LumenBridge.nativeQuery("events").isEmpty(), "a result waits for the engine's next frame");
        frame();
        check(LumenBridge.nativeQuery("events").equals("PLATFORM_INFO_PLATFORM_LOGIN_FAIELD"),
              "a refused sign-in is reported as failed");
        check(Starfable.checkAccountCalls == 2, "a failed sign-in opens the channel again");
        Starfable.lastAnswer.join();
        frame();
        check(LumenBridge.nativeQuery("events").equals(
                  "PLATFORM_INFO_PLATFORM_LOGIN_FAIELD,PLATFORM_INFO_PLATFORM_LOGIN_OK"),
              "the second result signs the player in");
        check(LumenBridge.nativeQuery("signed_in").equals("1"), "the player is signed in");

        LumenBridge.nativeBackKey();
        check(LumenBridge.messages.contains("back_key_press|"), "the back key sends back_key_press to the host");

        LumenBridge.nativeSurfaceCreated(320, 480);
        check(LumenBridge.nativeQuery("launches").equals("1"), "a second surface does not launch again");
        check(LumenBridge.nativeQuery("events").endsWith("event_come_to_foreground"),
              "a second surface posts event_come_to_foreground");

        System.out.println(failures == 0 ? "java host: all checks passed" : "java host: " + failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
