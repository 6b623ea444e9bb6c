package org.lumen;

import java.util.ArrayList;
import java.util.List;

// The engine's Java support class: the renderer's entry points into the
// library, and the host calls the library makes (the message call, the
// message box, the end of the program). Here it records what it receives.
public class LumenBridge {
    public static native void nativeSetPaths(String assets, String writable);
    public static native void nativeSurfaceCreated(int width, int height);
    public static native void nativeDrawFrame(double seconds);
    public static native void nativeBackKey();
    public static native void nativePause();
    public static native void nativeResume();
    public static native String nativeQuery(String what);

    public static final List<String> messages = new ArrayList<>();
    public static final List<String> boxes = new ArrayList<>();
    public static int exits = 0;

    public static synchronized void getMessage(String name, String argument) {
        messages.add(name + "|" + argument);
    }

    public static synchronized void getMessage(String name) {
        messages.add(name);
    }

    public static synchronized void showMessageBox(String text, String title) {
        boxes.add(title + "|" + text);
    }

    public static synchronized void exitApp() {
        exits++;
    }
}
