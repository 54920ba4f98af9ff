// The browser suite in chromium.
import { defineSuite } from './suite.mjs';

defineSuite('chromium');
